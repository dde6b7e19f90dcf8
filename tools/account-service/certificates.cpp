/*
 * Creates a private certificate authority and a localhost server certificate signed by it, and
 * stores both with their keys as PEM files. ensureCertificates drives the work: it generates each
 * key, has issue build and sign the matching certificate, then writes the results through create,
 * which sets the permissions. The authority must come first, because the server certificate takes
 * its issuer name and key identifier from it.
 */
#include "certificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace accountservice {

namespace {

template <auto Free>
struct Deleter {
    template <class T>
    void operator()(T* p) const {
        Free(p);
    }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Deleter<X509_free>>;

void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("certificates: cannot ") + what);
}

Key newKey() {
    Key key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    check(key != nullptr, "make a key");
    return key;
}

// The context hands both certificates to the extension builder: "hash" reads the subject's public
// key and "keyid:always" the issuer's key identifier, so issue sets the public key before it calls
// this.
void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    check(ext != nullptr, "make an extension");
    // X509_add_ext stores a copy, so `ext` still belongs to this function and is freed below.
    check(X509_add_ext(cert, ext, -1) == 1, "add an extension");
    X509_EXTENSION_free(ext);
}

// A certificate for `subjectKey` named `commonName`, issued by `issuer` (itself when null).
Certificate issue(EVP_PKEY* subjectKey, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, long days) {
    Certificate cert(X509_new());
    check(cert != nullptr, "make a certificate");
    X509_set_version(cert.get(), 2);
    unsigned char serial[16];
    check(RAND_bytes(serial, sizeof serial) == 1, "draw a serial number");
    // Clearing the top bit keeps the serial positive and its signed encoding within 16 bytes; a
    // first byte of 0xff becomes 0x7f.
    serial[0] &= 0x7f;
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    check(bn && BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get())), "set the serial number");
    BN_free(bn);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), days * 24 * 3600);
    X509_set_pubkey(cert.get(), subjectKey);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Table football local account service"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    // A self-signed certificate is its own issuer, so its subject name must be complete before it
    // is copied into the issuer field.
    X509* signer = issuer ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    if (!issuer) {
        addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
        addExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
        addExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    } else {
        addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature");
        addExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
        addExtension(cert.get(), signer, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1,IP:::1");
        addExtension(cert.get(), signer, NID_authority_key_identifier, "keyid:always");
    }
    // X509_sign returns the size of the signature, hence the test for more than zero. It covers
    // the contents as they stand, so later changes would invalidate it.
    check(X509_sign(cert.get(), issuerKey, EVP_sha256()) > 0, "sign a certificate");
    return cert;
}

// Opens `path` for writing with the given permissions, replacing what was there.
std::unique_ptr<FILE, Deleter<fclose>> create(const std::filesystem::path& path, mode_t mode) {
    // open cuts the mode by the umask and ignores it for a file that exists, so fchmod sets it
    // again: under umask 077 a 0644 certificate would otherwise end up as 0600.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    check(fd >= 0, ("write " + path.string()).c_str());
    ::fchmod(fd, mode);
    std::unique_ptr<FILE, Deleter<fclose>> file(fdopen(fd, "w"));
    if (!file) ::close(fd);
    check(file != nullptr, ("write " + path.string()).c_str());
    return file;
}

void writeKey(const std::filesystem::path& path, EVP_PKEY* key) {
    auto file = create(path, 0600);
    check(PEM_write_PrivateKey(file.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1,
          ("write " + path.string()).c_str());
}

void writeCertificate(const std::filesystem::path& path, X509* cert) {
    auto file = create(path, 0644);
    check(PEM_write_X509(file.get(), cert) == 1, ("write " + path.string()).c_str());
}

}  // namespace

CertificateFiles certificateFiles(const std::filesystem::path& dataDir) {
    return {dataDir / "ca.pem", dataDir / "ca.key", dataDir / "localhost.pem", dataDir / "localhost.key"};
}

bool ensureCertificates(const CertificateFiles& files) {
    namespace fs = std::filesystem;
    // The four files form one set: if one is missing, all are made anew, and a client that was
    // given the old ca.pem then needs the new one.
    if (fs::exists(files.caCertificate) && fs::exists(files.caKey) && fs::exists(files.certificate) &&
        fs::exists(files.key))
        return false;
    Key caKey = newKey();
    Certificate ca = issue(caKey.get(), "Table football local account service CA", nullptr, caKey.get(), 3650);
    Key key = newKey();
    Certificate cert = issue(key.get(), "localhost", ca.get(), caKey.get(), 730);
    writeKey(files.caKey, caKey.get());
    writeCertificate(files.caCertificate, ca.get());
    writeKey(files.key, key.get());
    writeCertificate(files.certificate, cert.get());
    return true;
}

}  // namespace accountservice
