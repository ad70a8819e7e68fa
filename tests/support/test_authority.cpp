/*
 * Builds a test certificate authority at run time with OpenSSL: the constructor makes a
 * self-signed CA and keeps only its certificate and key as PEM, and Issue parses them back to sign
 * a server certificate with a new key. The accessors keep one authority, two issued identities and
 * one temporary CA file in function statics, each made on first use. NewCertificate sets the
 * fields both kinds share; the extensions and the signing key make the difference between the CA
 * and a server certificate.
 */
#include "support/test_authority.h"

#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "support/openssl_handles.h"

namespace standin {
namespace {

void Require(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(std::string("test CA: ") + what);
    }
}

KeyPtr NewKey() {
    // Each call makes a new P-256 key, so the CA and every issued certificate each get their own.
    KeyPtr key(EVP_EC_gen("P-256"));
    Require(key != nullptr, "key generation");
    return key;
}

std::string KeyToPem(EVP_PKEY* key) {
    BioPtr bio(BIO_new(BIO_s_mem()));
    Require(PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1,
            "key to PEM");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    // BIO_get_mem_data points into the BIO's buffer, so the text is copied into the string before
    // the BIO is freed on return.
    return std::string(data, static_cast<std::size_t>(size));
}

std::string CertificateToPem(X509* certificate) {
    BioPtr bio(BIO_new(BIO_s_mem()));
    Require(PEM_write_bio_X509(bio.get(), certificate) == 1, "certificate to PEM");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

KeyPtr KeyFromPem(const std::string& pem) {
    BioPtr bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    KeyPtr key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
    Require(key != nullptr, "key from PEM");
    return key;
}

X509Ptr CertificateFromPem(const std::string& pem) {
    BioPtr bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    X509Ptr certificate(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
    Require(certificate != nullptr, "certificate from PEM");
    return certificate;
}

void AddExtension(X509* certificate, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX context;
    // The issuer is passed so extensions that refer to it, such as authorityKeyIdentifier with
    // keyid:always, can take its key identifier; the CA passes itself.
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    // The value uses OpenSSL's configuration syntax, for example critical,CA:TRUE; a value it
    // cannot parse yields null, and Require throws.
    X509ExtensionPtr extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str()));
    Require(extension != nullptr && X509_add_ext(certificate, extension.get(), -1) == 1,
            "extension");
}

// Subject, key, serial and validity; extensions and signature are the caller's.
X509Ptr NewCertificate(const std::string& commonName, EVP_PKEY* key) {
    X509Ptr certificate(X509_new());
    Require(certificate != nullptr, "certificate");
    X509_set_version(certificate.get(), X509_VERSION_3);
    unsigned char serial[16];
    Require(RAND_bytes(serial, sizeof serial) == 1, "serial");
    // Clearing the top bit keeps the 128-bit random serial positive when stored as an ASN.1
    // INTEGER.
    serial[0] &= 0x7F;
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate.get()));
    BN_free(number);
    // Valid from an hour back, so a peer whose clock is a little behind still accepts it, until
    // two days ahead.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 2 * 24 * 3600);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1,
                               0);
    Require(X509_set_pubkey(certificate.get(), key) == 1, "public key");
    return certificate;
}

std::string JoinAltNames(const std::vector<std::string>& dnsNames,
                         const std::vector<std::string>& ipAddresses) {
    std::string names;
    for (const std::string& dns : dnsNames) {
        names += (names.empty() ? "DNS:" : ",DNS:") + dns;
    }
    for (const std::string& ip : ipAddresses) {
        names += (names.empty() ? "IP:" : ",IP:") + ip;
    }
    return names;
}

}  // namespace

TestAuthority::TestAuthority() {
    KeyPtr key = NewKey();
    X509Ptr ca = NewCertificate("Stand-in Test Root CA", key.get());
    // Issuer equals subject and X509_sign below uses the CA's own key, so the root is self-signed.
    X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get()));
    AddExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    AddExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash");
    Require(X509_sign(ca.get(), key.get(), EVP_sha256()) > 0, "CA signature");
    caPem_ = CertificateToPem(ca.get());
    caKeyPem_ = KeyToPem(key.get());
}

TlsIdentity TestAuthority::Issue(const std::vector<std::string>& dnsNames,
                                 const std::vector<std::string>& ipAddresses) const {
    // The CA is held only as PEM, so each Issue parses its certificate and key again, which keeps
    // Issue const.
    X509Ptr ca = CertificateFromPem(caPem_);
    KeyPtr caKey = KeyFromPem(caKeyPem_);
    KeyPtr key = NewKey();
    // The common name is the first DNS name, else the first IP address; with both lists empty,
    // at(0) throws std::out_of_range.
    const std::string commonName = dnsNames.empty() ? ipAddresses.at(0) : dnsNames.front();
    X509Ptr certificate = NewCertificate(commonName, key.get());
    X509_set_issuer_name(certificate.get(), X509_get_subject_name(ca.get()));
    AddExtension(certificate.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(certificate.get(), ca.get(), NID_key_usage, "critical,digitalSignature");
    AddExtension(certificate.get(), ca.get(), NID_ext_key_usage, "serverAuth");
    AddExtension(certificate.get(), ca.get(), NID_subject_key_identifier, "hash");
    // Takes the CA's subject key identifier, which the CA certificate carries from its hash
    // extension.
    AddExtension(certificate.get(), ca.get(), NID_authority_key_identifier, "keyid:always");
    AddExtension(certificate.get(), ca.get(), NID_subject_alt_name,
                 JoinAltNames(dnsNames, ipAddresses));
    Require(X509_sign(certificate.get(), caKey.get(), EVP_sha256()) > 0, "signature");
    return TlsIdentity{CertificateToPem(certificate.get()), KeyToPem(key.get())};
}

const TestAuthority& SharedAuthority() {
    // A function static, so the CA is made once, on first use, even when several threads reach it
    // at the same time.
    static const TestAuthority authority;
    return authority;
}

const TlsIdentity& LoopbackIdentity() {
    static const TlsIdentity identity = SharedAuthority().Issue({"localhost"}, {"127.0.0.1"});
    return identity;
}

const TlsIdentity& ForeignIdentity() {
    static const TlsIdentity identity = SharedAuthority().Issue({"unrelated.invalid"}, {});
    return identity;
}

namespace {

class TemporaryCaFile {
public:
    TemporaryCaFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "standin-ca-XXXXXX");
        // mkdtemp replaces the XXXXXX in place, so pattern then holds the new folder's name.
        Require(mkdtemp(pattern.data()) != nullptr, "temporary folder");
        folder_ = pattern;
        path_ = (folder_ / "ca.pem").string();
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement.
        std::ofstream(path_, std::ios::binary) << SharedAuthority().CaPem();
    }
    ~TemporaryCaFile() {
        std::error_code ignored;
        // The error_code form does not throw, which matters since this runs in a static's
        // destructor at exit.
        std::filesystem::remove_all(folder_, ignored);
    }
    TemporaryCaFile(const TemporaryCaFile&) = delete;
    TemporaryCaFile& operator=(const TemporaryCaFile&) = delete;

    const std::string& path() const { return path_; }

private:
    std::filesystem::path folder_;
    std::string path_;
};

}  // namespace

const std::string& SharedCaFile() {
    static const TemporaryCaFile file;
    return file.path();
}

}  // namespace standin
