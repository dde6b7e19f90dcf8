#pragma once
// `md5`: the MD5 digest of a text's UTF-8 bytes (RFC 1321) in lower-case hexadecimal, the
// form of digest the login carries. Begin digests inputURL into hashURL.
#include <memory>
#include <string>

#include "platform/core/component.h"

// One MD5 computation at a time, made through OpenSSL's EVP interface; libcrypto is loaded by
// the first hasher, not at start. digest() throws when the digest cannot be made.
class Md5Hasher {
public:
    Md5Hasher();
    ~Md5Hasher();
    Md5Hasher(const Md5Hasher&) = delete;
    Md5Hasher& operator=(const Md5Hasher&) = delete;
    // The 32 lower-case hexadecimal digits of the text's digest.
    std::string digest(const std::string& text);

private:
    struct Context;
    std::unique_ptr<Context> context_;
};

class md5 final : public platform::Component {
public:
    std::string inputURL;
    std::string hashURL;  // out

    void describe(platform::Fields& f) override;
    void ops(platform::Ops& o) override;

    void Begin();
    static std::string GetMD5Hash(Md5Hasher& hasher, const std::string& input);
    // The text's digest equals hash, letter case ignored.
    static bool VerifyMD5Hash(Md5Hasher& hasher, const std::string& input, const std::string& hash);
};
