/*
 * Computes MD5 digests through OpenSSL functions looked up at run time, and offers them to the
 * scene as a component. The first Md5Hasher loads the library; the function table is then shared
 * by all hashers, while each has its own digest context. A failed load surfaces only when digest()
 * throws, which Begin() turns into a warning and an empty hashURL.
 */
#include "account/md5.h"

#include <openssl/evp.h>

#include <stdexcept>

#include "platform/core/log.h"
#include "platform/core/shared_library.h"

namespace {

// libcrypto, loaded by the first digest instead of linked into the game: only the login
// needs it. The functions keep OpenSSL's own signatures.
struct Crypto {
    decltype(&EVP_MD_CTX_new) ctxNew = nullptr;
    decltype(&EVP_MD_CTX_free) ctxFree = nullptr;
    decltype(&EVP_md5) md5 = nullptr;
    decltype(&EVP_DigestInit_ex) digestInit = nullptr;
    decltype(&EVP_DigestUpdate) digestUpdate = nullptr;
    decltype(&EVP_DigestFinal_ex) digestFinal = nullptr;
    std::string error;  // why it could not be loaded; then no function is to be called
};

// The static is set up once, on the first call, so a failed load is remembered and not tried again
// while the game runs.
const Crypto& cryptoLibrary() {
    static const Crypto loaded = [] {
        platform::SharedLibrary library("libcrypto.so.3");
        Crypto c;
        library.bind(c.ctxNew, "EVP_MD_CTX_new");
        library.bind(c.ctxFree, "EVP_MD_CTX_free");
        library.bind(c.md5, "EVP_md5");
        library.bind(c.digestInit, "EVP_DigestInit_ex");
        library.bind(c.digestUpdate, "EVP_DigestUpdate");
        library.bind(c.digestFinal, "EVP_DigestFinal_ex");
        if (!library.error().empty()) {
            // Drops the functions that were found, so the table is either complete or empty with
            // an error.
            c = Crypto{};
            c.error = "the digest library could not be loaded: " + library.error();
        }
        return c;
    }();
    return loaded;
}

}  // namespace

struct Md5Hasher::Context {
    const Crypto& crypto = cryptoLibrary();
    // Relies on crypto being declared first, since members are initialised in that order. It stays
    // null when the library did not load.
    EVP_MD_CTX* ctx = crypto.error.empty() ? crypto.ctxNew() : nullptr;
    ~Context() {
        if (ctx) crypto.ctxFree(ctx);
    }
};

Md5Hasher::Md5Hasher() : context_(std::make_unique<Context>()) {}
// Defined here because the unique_ptr can delete Context only where that type is complete.
Md5Hasher::~Md5Hasher() = default;

std::string Md5Hasher::digest(const std::string& text) {
    const Crypto& c = context_->crypto;
    if (!c.error.empty()) throw std::runtime_error("md5: " + c.error);
    unsigned char bytes[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_MD_CTX* ctx = context_->ctx;
    // Initialising on every call starts a new digest, so one hasher can serve many texts in turn.
    if (!ctx || c.digestInit(ctx, c.md5(), nullptr) != 1 || c.digestUpdate(ctx, text.data(), text.size()) != 1 ||
        c.digestFinal(ctx, bytes, &length) != 1)
        throw std::runtime_error("md5: the digest could not be computed");
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < length; ++i) {
        // High half first: the byte 0x3f becomes "3f", and MD5's 16 bytes become 32 digits.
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
        // Clears the digest of an earlier input, which would otherwise pass for this one's.
        hashURL.clear();
        platform::warn(e.what());
    }
}

std::string md5::GetMD5Hash(Md5Hasher& hasher, const std::string& input) { return hasher.digest(input); }

bool md5::VerifyMD5Hash(Md5Hasher& hasher, const std::string& input, const std::string& hash) {
    const std::string mine = GetMD5Hash(hasher, input);
    if (mine.size() != hash.size()) return false;
    for (std::size_t i = 0; i < mine.size(); ++i) {
        char c = hash[i];
        // Only the given hash needs folding, as digest() writes lower case. An empty or shortened
        // hash has already failed on its length.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != mine[i]) return false;
    }
    return true;
}
