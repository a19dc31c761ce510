/*
 * Makes a throwaway certificate authority and a localhost server certificate on P-256 keys, and
 * stores all four as PEM files. Ensure drives the work: when a file is missing it generates both
 * keys, has Issue build the self-signed CA and then the leaf signed by it, and writes the results
 * through ToPem and Save. The CA must be issued first, because the leaf takes its issuer name and
 * key identifier from it. OpenSSL objects are held in owning pointers, and failures travel back as
 * engine::Error.
 */
#include "DevCertificates.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <filesystem>
#include <memory>

#include "PrivateFile.h"

namespace backend {

namespace {

namespace fs = std::filesystem;

constexpr long kValidSeconds = 825L * 24 * 60 * 60;  // the longest lifetime clients accept for a leaf

struct Free {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(X509* p) const { X509_free(p); }
    void operator()(BIO* p) const { BIO_free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Free>;
using Certificate = std::unique_ptr<X509, Free>;

// Takes the oldest entry off OpenSSL's per-thread error queue, so call it right after the failing
// call. With an empty queue the text stays "unknown error".
std::string OpenSslError(const std::string& what) {
    char text[256] = "unknown error";
    if (unsigned long code = ERR_get_error()) ERR_error_string_n(code, text, sizeof text);
    return what + ": " + text;
}

bool AddExtension(X509* subject, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, subject, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension) return false;
    bool added = X509_add_ext(subject, extension, -1) == 1;
    // X509_add_ext stores its own copy, so this one is freed whether or not it was added.
    X509_EXTENSION_free(extension);
    return added;
}

bool RandomSerial(X509* certificate) {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) return false;
    // Clearing the top bit of the first byte leaves 127 random bits; 0xff, for example, becomes
    // 0x7f.
    bytes[0] &= 0x7f;  // serials are positive
    BIGNUM* number = BN_bin2bn(bytes, sizeof bytes, nullptr);
    bool set = number && BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate));
    BN_free(number);
    return set;
}

// Builds and signs one certificate; a null issuer means self-signed. Each step runs only if the
// ones before it succeeded, and ok is tested once at the end. The public key has to be set before
// the extensions, since the subject key identifier is a hash of it.
engine::Result<Certificate> Issue(EVP_PKEY* subjectKey, const char* commonName, X509* issuer,
                                  EVP_PKEY* issuerKey, bool isCa) {
    Certificate certificate(X509_new());
    X509* c = certificate.get();
    X509_NAME* name = X509_get_subject_name(c);
    // Version numbers count from zero, so 2 means X.509 v3, the version that allows extensions.
    // The start lies 60 seconds in the past so that a client whose clock is slightly behind
    // doesn't see a certificate that is not yet valid.
    bool ok = c && X509_set_version(c, 2) == 1 && RandomSerial(c) &&
              X509_gmtime_adj(X509_getm_notBefore(c), -60) &&
              X509_gmtime_adj(X509_getm_notAfter(c), kValidSeconds) && X509_set_pubkey(c, subjectKey) == 1 &&
              X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                                         reinterpret_cast<const unsigned char*>("Fieldsales development"), -1,
                                         -1, 0) == 1 &&
              X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                         reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0) == 1;
    X509* signer = issuer ? issuer : c;
    // Copies the signer's name, so for a self-signed certificate this must come after the O and CN
    // entries have been added.
    ok = ok && X509_set_issuer_name(c, X509_get_subject_name(signer)) == 1;
    ok = ok && AddExtension(c, signer, NID_subject_key_identifier, "hash");
    if (isCa) {
        // pathlen:0 lets this CA sign leaf certificates but no further CA below it.
        ok = ok && AddExtension(c, signer, NID_basic_constraints, "critical,CA:TRUE,pathlen:0") &&
             AddExtension(c, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        // "keyid:always" copies the issuer's subject key identifier and fails if there is none,
        // which is why the CA is given one above.
        ok = ok && AddExtension(c, signer, NID_authority_key_identifier, "keyid:always") &&
             AddExtension(c, signer, NID_basic_constraints, "critical,CA:FALSE") &&
             AddExtension(c, signer, NID_key_usage, "critical,digitalSignature") &&
             AddExtension(c, signer, NID_ext_key_usage, "serverAuth") &&
             AddExtension(c, signer, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
    }
    // The signature covers everything set so far, so nothing may be changed after it. X509_sign
    // returns the signature's size, or 0 on failure.
    ok = ok && X509_sign(c, issuerKey, EVP_sha256()) > 0;
    if (!ok) return engine::Error{OpenSslError(std::string("cannot issue the certificate ") + commonName)};
    return certificate;
}

template <class Writer>
engine::Result<std::string> ToPem(Writer write) {
    std::unique_ptr<BIO, Free> bio(BIO_new(BIO_s_mem()));
    if (!bio || !write(bio.get())) return engine::Error{OpenSslError("cannot encode PEM")};
    char* data = nullptr;
    // The data pointer belongs to the BIO, so the bytes are copied into the string before the BIO
    // is freed.
    long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<size_t>(size));
}

engine::Result<std::string> CertificatePem(X509* certificate) {
    return ToPem([certificate](BIO* bio) { return PEM_write_bio_X509(bio, certificate) == 1; });
}

engine::Result<std::string> KeyPem(EVP_PKEY* key) {
    return ToPem([key](BIO* bio) {
        return PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    });
}

// Takes the encoding result as it is, so a failed encoding is passed on and no file is written for
// it.
engine::Result<void> Save(const std::string& path, const engine::Result<std::string>& pem) {
    if (!pem) return engine::Error{pem.error()};
    return PrivateFile::Write(path, pem.value());
}

}  // namespace

CertificatePaths DevCertificates::PathsIn(const std::string& tlsDirectory) {
    fs::path dir(tlsDirectory);
    return {(dir / "ca.pem").string(), (dir / "ca.key").string(), (dir / "server.pem").string(),
            (dir / "server.key").string()};
}

engine::Result<CertificatePaths> DevCertificates::Ensure(const std::string& tlsDirectory) {
    CertificatePaths paths = PathsIn(tlsDirectory);
    std::error_code ec;
    // One missing file is enough to remake all four, because a new certificate has to match its
    // key and its CA. A client that trusted the previous ca.pem must then pick up the new one.
    if (fs::exists(paths.caCertificate, ec) && fs::exists(paths.caKey, ec) &&
        fs::exists(paths.serverCertificate, ec) && fs::exists(paths.serverKey, ec))
        return paths;
    fs::create_directories(tlsDirectory, ec);
    if (ec) return engine::Error{"cannot create " + tlsDirectory + ": " + ec.message()};
    fs::permissions(tlsDirectory, fs::perms::owner_all, fs::perm_options::replace, ec);

    Key caKey(EVP_EC_gen("P-256"));
    Key serverKey(EVP_EC_gen("P-256"));
    if (!caKey || !serverKey) return engine::Error{OpenSslError("cannot generate a key")};
    auto ca = Issue(caKey.get(), "Fieldsales Development CA", nullptr, caKey.get(), true);
    if (!ca) return engine::Error{ca.error()};
    auto server = Issue(serverKey.get(), "localhost", ca.value().get(), caKey.get(), false);
    if (!server) return engine::Error{server.error()};

    // Keys first, certificates last: a start that finds every file finds a matching set.
    if (auto r = Save(paths.caKey, KeyPem(caKey.get())); !r) return engine::Error{r.error()};
    if (auto r = Save(paths.serverKey, KeyPem(serverKey.get())); !r) return engine::Error{r.error()};
    if (auto r = Save(paths.serverCertificate, CertificatePem(server.value().get())); !r)
        return engine::Error{r.error()};
    if (auto r = Save(paths.caCertificate, CertificatePem(ca.value().get())); !r)
        return engine::Error{r.error()};
    // Certificates are public, so both get mode 0644, while the key files keep the mode
    // PrivateFile::Write gave them. The error code isn't read after this, so a failed mode change
    // does not fail Ensure.
    fs::permissions(
        paths.caCertificate,
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read,
        fs::perm_options::replace, ec);
    fs::permissions(
        paths.serverCertificate,
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read,
        fs::perm_options::replace, ec);
    return paths;
}

}  // namespace backend
