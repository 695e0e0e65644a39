#pragma once

#include <string>
#include <vector>

namespace refserver {

// A local certificate authority and a server certificate signed by it, for running the
// server over TLS on this machine: the app trusts ca.pem through FENDREL_EXTRA_CA.
class LocalCertificates {
public:
    // Writes ca.pem, ca.key, server.pem and server.key into `dir`; the server certificate
    // names localhost, 127.0.0.1, ::1 and `extraHosts`. Keys are readable by the owner only.
    static bool make(const std::string& dir, const std::vector<std::string>& extraHosts, std::string& error);
};

} // namespace refserver
