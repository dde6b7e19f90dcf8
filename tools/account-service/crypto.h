#pragma once
// The few digests and random values the service needs, over OpenSSL.
#include <optional>
#include <string>
#include <string_view>

namespace accountservice {

// MD5 of the bytes as 32 lower-case hexadecimal digits: the digest the game's login carries.
std::string md5Hex(std::string_view bytes);

// `bytes` random bytes from the system's secure source, as hexadecimal digits.
std::string randomHex(std::size_t bytes);

// HMAC-SHA256 of `message` under `key`, as hexadecimal digits.
std::string hmacHex(std::string_view key, std::string_view message);

// Seals `plain` with AES-256-GCM under a key made from `key` (SHA-256 of it), bound to
// `context` so that it opens for that context alone; answers hex of nonce, ciphertext and tag.
std::string sealHex(std::string_view key, std::string_view context, std::string_view plain);
// What sealHex sealed; nothing when the key or the context differ or the text was changed.
std::optional<std::string> openHex(std::string_view key, std::string_view context, std::string_view sealed);

// Compares two texts in a time that does not depend on where they first differ.
bool sameSecret(std::string_view a, std::string_view b);

}  // namespace accountservice
