#pragma once
// A password the operator types for an account on the service's own terminal: asked twice,
// the typing not echoed, so that no password is ever printed or written down in the clear.
#include "platform/core/result.h"

#include <string>

namespace accountservice {

// The password typed twice alike, or why not: standard input is not a terminal, nothing was
// typed, or the two differ.
platform::Result<std::string> passwordFromTerminal(const std::string& account);

}  // namespace accountservice
