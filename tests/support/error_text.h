#pragma once
// The error of a result as a text, "" on success: what a table of cases compares.
#include <string>

namespace testsupport {

template <class R>
std::string errorText(const R& result) {
    return result ? std::string() : std::string(result.error());
}

}  // namespace testsupport
