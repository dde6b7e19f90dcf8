#pragma once
// What the service's TLS offers: 1.3, and 1.2 with forward-secret AEAD suites only (ECDHE with
// AES-GCM or ChaCha20-Poly1305); no older versions, no CBC suites, no SHA-1 MACs.
#include <openssl/ssl.h>

namespace accountservice {

// Throws std::runtime_error when the library refuses the settings.
void applyServerTlsPolicy(SSL_CTX* context);

}  // namespace accountservice
