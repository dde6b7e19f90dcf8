#pragma once
// The few digests and random values the service needs, over OpenSSL.
#include <string>
#include <string_view>

namespace accountservice {

// MD5 of the bytes as 32 lower-case hexadecimal digits: the digest the game's login carries.
std::string md5Hex(std::string_view bytes);

// `bytes` random bytes from the system's secure source, as hexadecimal digits.
std::string randomHex(std::size_t bytes);

// HMAC-SHA256 of `message` under `key`, as hexadecimal digits.
std::string hmacHex(std::string_view key, std::string_view message);

// Compares two texts in a time that does not depend on where they first differ.
bool sameSecret(std::string_view a, std::string_view b);

}  // namespace accountservice
