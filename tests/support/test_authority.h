#pragma once

#include <string>
#include <vector>

namespace standin {

// A server certificate and its private key, both PEM.
struct TlsIdentity {
    std::string certificatePem;
    std::string privateKeyPem;
};

// A root CA made at run time (EC P-256), valid from an hour ago for two days.
class TestAuthority {
public:
    TestAuthority();

    // A server certificate signed by this CA for the given DNS names and IP addresses.
    TlsIdentity Issue(const std::vector<std::string>& dnsNames,
                      const std::vector<std::string>& ipAddresses) const;
    const std::string& CaPem() const { return caPem_; }

private:
    std::string caPem_;
    std::string caKeyPem_;
};

// One CA for the whole test process, and what it issued.
const TestAuthority& SharedAuthority();
// For 127.0.0.1 and localhost.
const TlsIdentity& LoopbackIdentity();
// For a host name the tests never connect to: a peer presenting it fails verification.
const TlsIdentity& ForeignIdentity();
// The shared CA's PEM in a temporary file, removed when the process ends.
const std::string& SharedCaFile();

}  // namespace standin
