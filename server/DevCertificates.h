#pragma once
// The development CA and the server certificate it signs, kept under DIR/tls/. They are made on the first
// start; the client trusts ca.pem through its CA-bundle setting. The server certificate names localhost and
// 127.0.0.1, the only addresses the server listens on.

#include <string>

#include "engine/Result.h"

namespace backend {

struct CertificatePaths {
    std::string caCertificate;      // ca.pem
    std::string caKey;              // ca.key, 0600
    std::string serverCertificate;  // server.pem
    std::string serverKey;          // server.key, 0600
};

class DevCertificates {
public:
    static CertificatePaths PathsIn(const std::string& tlsDirectory);
    // Creates the CA and server certificate unless all four files are already there.
    static engine::Result<CertificatePaths> Ensure(const std::string& tlsDirectory);
};

}  // namespace backend
