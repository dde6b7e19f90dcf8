/*
 * Wraps OpenSSL's digest, HMAC and random functions so that their raw bytes come back as
 * lower-case hexadecimal text. The three producers share hex for this and throw when OpenSSL
 * reports failure; sameSecret compares two such texts.
 */
#include "crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace accountservice {

namespace {
std::string hex(const unsigned char* data, std::size_t size) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        // The high half of the byte goes first, so 0xaf becomes "af" and the text is twice as long
        // as the data.
        out += digits[data[i] >> 4];
        out += digits[data[i] & 0xf];
    }
    return out;
}
}  // namespace

std::string md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("md5 digest failed");
    return hex(digest, size);
}

std::string randomHex(std::size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1)
        throw std::runtime_error("no secure random bytes");
    return hex(buffer.data(), buffer.size());
}

std::string hmacHex(std::string_view key, std::string_view message) {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(message.data()), message.size(), mac, &size))
        throw std::runtime_error("hmac failed");
    return hex(mac, size);
}

// The sizes are compared first, because CRYPTO_memcmp reads a.size() bytes from both texts and
// would run past a shorter `b`.
bool sameSecret(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace accountservice
