/*
 * Wraps OpenSSL for callers that work with strings: sealing and opening with AES-256-GCM, digests,
 * random ids, keyed hashes and comparison of secrets. Binary results leave as lower-case hex.
 * Failures of the library throw, except in openHex(), where a failed decryption gives nullopt just
 * as malformed text does.
 */
#include "crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <vector>

namespace accountservice {

namespace {
std::string hex(const unsigned char* data, std::size_t size) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 0xf];
    }
    return out;
}
// Accepts just what hex() writes: "0a" is one byte, while "0A" and the odd-length "0a1" give
// nullopt. Empty text gives an empty string.
std::optional<std::string> unhex(std::string_view text) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    if (text.size() % 2 != 0) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int high = digit(text[i]), low = digit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high << 4 | low);
    }
    return out;
}

constexpr int nonceBytes = 12;
constexpr int tagBytes = 16;

using Cipher = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// SHA-256 brings a key of any length to the 32 bytes that AES-256 needs. sealHex() and openHex()
// must both go through here to arrive at the same key.
std::array<unsigned char, 32> aesKey(std::string_view key) {
    std::array<unsigned char, 32> out{};
    unsigned int size = 0;
    if (EVP_Digest(key.data(), key.size(), out.data(), &size, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("sha256 digest failed");
    return out;
}

const unsigned char* bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

}  // namespace

std::string sealHex(std::string_view key, std::string_view context, std::string_view plain) {
    auto k = aesKey(key);
    // The layout is nonce, ciphertext, tag, and openHex() cuts by the same sizes. Five bytes of
    // plain text make 12 + 5 + 16 = 33 bytes, or 66 hex digits.
    std::vector<unsigned char> out(nonceBytes + plain.size() + tagBytes);
    // GCM must not repeat a nonce under one key, so each call draws a new one. Sealing the same
    // text twice therefore gives different results.
    if (RAND_bytes(out.data(), nonceBytes) != 1) throw std::runtime_error("no secure random bytes");
    Cipher c(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int n = 0;
    // The update with a null output feeds in context as associated data, which has to come before
    // the text. It is covered by the tag but not stored, so opening needs the same context again.
    // The tag can be read only after the final call.
    bool ok = c && EVP_EncryptInit_ex(c.get(), EVP_aes_256_gcm(), nullptr, k.data(), out.data()) == 1 &&
              EVP_EncryptUpdate(c.get(), nullptr, &n, bytes(context), static_cast<int>(context.size())) == 1 &&
              EVP_EncryptUpdate(c.get(), out.data() + nonceBytes, &n, bytes(plain), static_cast<int>(plain.size())) == 1 &&
              EVP_EncryptFinal_ex(c.get(), out.data() + nonceBytes + n, &n) == 1 &&
              EVP_CIPHER_CTX_ctrl(c.get(), EVP_CTRL_GCM_GET_TAG, tagBytes,
                                  out.data() + nonceBytes + plain.size()) == 1;
    if (!ok) throw std::runtime_error("aes-gcm sealing failed");
    return hex(out.data(), out.size());
}

std::optional<std::string> openHex(std::string_view key, std::string_view context, std::string_view sealed) {
    auto raw = unhex(sealed);
    // The shortest sealed value is 28 bytes, or 56 hex digits, and holds an empty text. Without
    // this test the substr lengths below would wrap around.
    if (!raw || raw->size() < nonceBytes + tagBytes) return std::nullopt;
    auto k = aesKey(key);
    std::string_view all(*raw);
    std::string_view nonce = all.substr(0, nonceBytes);
    std::string_view body = all.substr(nonceBytes, all.size() - nonceBytes - tagBytes);
    std::string tag(all.substr(all.size() - tagBytes));
    // The extra byte keeps out.data() from being null for an empty body; a null output would mean
    // associated data to OpenSSL.
    std::vector<unsigned char> out(body.size() + 1);
    Cipher c(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int n = 0, last = 0;
    // The final call is what checks the tag, so out must not be used until the whole chain has
    // succeeded. A wrong key, another context or a changed byte ends in nullopt.
    bool ok = c && EVP_DecryptInit_ex(c.get(), EVP_aes_256_gcm(), nullptr, k.data(), bytes(nonce)) == 1 &&
              EVP_DecryptUpdate(c.get(), nullptr, &n, bytes(context), static_cast<int>(context.size())) == 1 &&
              EVP_DecryptUpdate(c.get(), out.data(), &n, bytes(body), static_cast<int>(body.size())) == 1 &&
              EVP_CIPHER_CTX_ctrl(c.get(), EVP_CTRL_GCM_SET_TAG, tagBytes, tag.data()) == 1 &&
              EVP_DecryptFinal_ex(c.get(), out.data() + n, &last) == 1;
    if (!ok) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(n + last));
}

std::string md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("md5 digest failed");
    return hex(digest, size);
}

// The result has two digits per byte: randomHex(16) gives 32 characters.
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

bool sameSecret(std::string_view a, std::string_view b) {
    // Different lengths return at once. For equal lengths, the time taken does not tell where the
    // first difference lies, as an ordinary string comparison could.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace accountservice
