#pragma once
// Decoding an "application/x-www-form-urlencoded" body into its fields, in order.
#include "account_service.h"

#include <string_view>

namespace accountservice {

// "+" is a space and "%XX" a byte; a "%" not followed by two hexadecimal digits stays as it is.
Form decodeForm(std::string_view body);

}  // namespace accountservice
