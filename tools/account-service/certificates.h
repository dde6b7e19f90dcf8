#pragma once
// The service's own certificate authority and the localhost certificate it signs, so that the
// game can verify the service like any other HTTPS server once it is handed the CA file.
#include <filesystem>

namespace accountservice {

struct CertificateFiles {
    std::filesystem::path caCertificate, caKey, certificate, key;
};

CertificateFiles certificateFiles(const std::filesystem::path& dataDir);

// Makes the authority (kept ten years) and the certificate for "localhost", 127.0.0.1 and ::1
// (kept two years), unless both exist already. Keys are written readable by the owner only.
// Answers true when it made them; throws std::runtime_error on failure.
bool ensureCertificates(const CertificateFiles& files);

}  // namespace accountservice
