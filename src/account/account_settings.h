#pragma once
// Where the account components reach the account service, and the key that names the game
// to it: the build settings baseUrlTW, baseUrlOther and applicationKey (CMake cache values),
// handed to the components through engine.services(). Tests hand their own.
#include <string>

struct AccountSettings {
    std::string baseUrlTW;       // "https://host[:port]", the Taiwan region's service
    std::string baseUrlOther;    // the other region's
    std::string applicationKey;  // 13 lower-case hexadecimal digits, sent as "ls"

    // The values the game was built with.
    static AccountSettings fromBuild();
};

// The regions as the store keeps them.
inline constexpr const char* kRegionTW = "tw";
inline constexpr const char* kRegionOther = "other";

// The service base of a region ("tw" or anything else: the other region's).
const std::string& baseUrlOf(const AccountSettings& settings, const std::string& region);
