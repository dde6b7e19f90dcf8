#pragma once
// Decoding an "application/x-www-form-urlencoded" body into its fields, in order, and the
// percent-encoding of a request path.
#include "account_service.h"

#include <string_view>

namespace accountservice {

// "+" is a space and "%XX" a byte; a "%" not followed by two hexadecimal digits stays as it is.
Form decodeForm(std::string_view body);

// "%XX" as a byte, everything else as it is: a request path's decoding ("+" stays "+").
std::string percentDecoded(std::string_view text);

}  // namespace accountservice
