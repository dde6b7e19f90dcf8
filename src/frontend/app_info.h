#pragma once
// The application's product name and version, as the build sets them.
#include <string>

namespace Drovane {

const std::string& productName();
const std::string& versionText();

}  // namespace Drovane
