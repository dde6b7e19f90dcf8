#include "account/md5.h"

#include <openssl/evp.h>

#include <stdexcept>

#include "platform/log.h"

struct Md5Hasher::Context {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(ctx); }
};

Md5Hasher::Md5Hasher() : context_(std::make_unique<Context>()) {}
Md5Hasher::~Md5Hasher() = default;

std::string Md5Hasher::digest(const std::string& text) {
    unsigned char bytes[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_MD_CTX* c = context_->ctx;
    if (!c || EVP_DigestInit_ex(c, EVP_md5(), nullptr) != 1 || EVP_DigestUpdate(c, text.data(), text.size()) != 1 ||
        EVP_DigestFinal_ex(c, bytes, &length) != 1)
        throw std::runtime_error("md5: the digest could not be computed");
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < length; ++i) {
        out += hex[bytes[i] >> 4];
        out += hex[bytes[i] & 0xf];
    }
    return out;
}

void md5::describe(platform::Fields& f) {
    f.field("inputURL", inputURL);
    f.field("hashURL", hashURL);
}

void md5::ops(platform::Ops& o) { o.op("Begin", [this] { Begin(); }); }

void md5::Begin() {
    try {
        Md5Hasher hasher;
        hashURL = GetMD5Hash(hasher, inputURL);
    } catch (const std::exception& e) {
        hashURL.clear();
        platform::log(e.what());
    }
}

std::string md5::GetMD5Hash(Md5Hasher& hasher, const std::string& input) { return hasher.digest(input); }

bool md5::VerifyMD5Hash(Md5Hasher& hasher, const std::string& input, const std::string& hash) {
    const std::string mine = GetMD5Hash(hasher, input);
    if (mine.size() != hash.size()) return false;
    for (std::size_t i = 0; i < mine.size(); ++i) {
        char c = hash[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != mine[i]) return false;
    }
    return true;
}
