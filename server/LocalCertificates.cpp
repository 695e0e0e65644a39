/*
 * Makes a certificate authority and a server certificate signed by it, and writes both with their
 * keys as PEM files. make() drives the helpers in a fixed order: keys, certificates with their
 * names, extensions, signatures, files. Each run makes a new authority, so whoever trusted an
 * earlier ca.pem needs the new one. OpenSSL objects are held by owning pointers and freed on every
 * return.
 */
#include "LocalCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

namespace refserver {

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;

constexpr long kValidDays = 825;

// The pointer is null when the key could not be made; make() checks for that before use.
Key newKey()
{
    return Key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), &EVP_PKEY_free);
}

// The context gives "hash" the certificate whose key is hashed, and "keyid" the issuer whose key
// identifier is copied. X509_add_ext adds a copy, so the extension is freed here whether or not
// that worked.
bool addExtension(X509* certificate, X509* issuer, int nid, const std::string& value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    if (!extension)
        return false;
    const bool added = X509_add_ext(certificate, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

// Subject, serial, dates and public key are set here; the issuer, extensions and signature are
// left to the caller.
Certificate newCertificate(EVP_PKEY* key, const char* commonName)
{
    Certificate certificate(X509_new(), &X509_free);
    unsigned char serial[16];
    RAND_bytes(serial, sizeof serial);
    // With the top bit clear the serial needs no leading zero byte to stay positive, and so fits
    // its 16 bytes.
    serial[0] &= 0x7f;
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate.get()));
    BN_free(number);
    // Versions count from 0: 2 means X.509 v3, the one that has extensions.
    X509_set_version(certificate.get(), 2);
    // Starting an hour back lets a client whose clock is a little behind accept the certificate.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), kValidDays * 24 * 3600);
    X509_set_pubkey(certificate.get(), key);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Fendrel local"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    return certificate;
}

std::string altNames(const std::vector<std::string>& extraHosts)
{
    std::string names = "DNS:localhost,IP:127.0.0.1,IP:::1";
    for (const std::string& host : extraHosts) {
        // Large enough for either family: an IPv4 address fills only its first four bytes. The
        // parsed value is not used, only whether it parsed; "pc1" does not and becomes ",DNS:pc1".
        in6_addr address{};
        const bool isAddress = inet_pton(AF_INET, host.c_str(), &address) == 1 || inet_pton(AF_INET6, host.c_str(), &address) == 1;
        names += (isAddress ? ",IP:" : ",DNS:") + host;
    }
    return names;
}

bool writePem(const std::filesystem::path& path, bool secret, const std::function<int(FILE*)>& write)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    // Narrowed before the key is written, while the file is still empty; the key goes out
    // unencrypted.
    if (secret)
        std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const bool written = write(file) == 1;
    // The file is closed even after a failed write. Buffered bytes may reach the disk only now, so
    // a failing close counts as a failed write.
    return std::fclose(file) == 0 && written;
}

} // namespace

bool LocalCertificates::make(const std::string& dir, const std::vector<std::string>& extraHosts, std::string& error)
{
    std::error_code made;
    // A failure here is not reported by itself: it shows when the first file cannot be opened.
    std::filesystem::create_directories(dir, made);
    const Key caKey = newKey();
    const Key serverKey = newKey();
    if (!caKey || !serverKey) {
        error = "no key could be made";
        return false;
    }
    const Certificate ca = newCertificate(caKey.get(), "Fendrel local CA");
    X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get()));
    const Certificate server = newCertificate(serverKey.get(), "localhost");
    X509_set_issuer_name(server.get(), X509_get_subject_name(ca.get()));
    // The order matters: a signature covers the extensions, so it comes after them, and the
    // authority's key identifier must exist before the server's "keyid" copies it. X509_sign
    // returns the signature's size, hence the comparison with 0.
    const bool signedOk =
        addExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE")
        && addExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign")
        && addExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash")
        && X509_sign(ca.get(), caKey.get(), EVP_sha256()) > 0
        && addExtension(server.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE")
        && addExtension(server.get(), ca.get(), NID_key_usage, "critical,digitalSignature,keyEncipherment")
        && addExtension(server.get(), ca.get(), NID_ext_key_usage, "serverAuth")
        && addExtension(server.get(), ca.get(), NID_subject_alt_name, altNames(extraHosts))
        && addExtension(server.get(), ca.get(), NID_authority_key_identifier, "keyid")
        && X509_sign(server.get(), caKey.get(), EVP_sha256()) > 0;
    if (!signedOk) {
        error = "the certificates could not be signed";
        return false;
    }
    const std::filesystem::path base(dir);
    // Stops at the first file that fails; those already written stay.
    const bool written =
        writePem(base / "ca.key", true, [&](FILE* f) { return PEM_write_PrivateKey(f, caKey.get(), nullptr, nullptr, 0, nullptr, nullptr); })
        && writePem(base / "server.key", true, [&](FILE* f) { return PEM_write_PrivateKey(f, serverKey.get(), nullptr, nullptr, 0, nullptr, nullptr); })
        && writePem(base / "ca.pem", false, [&](FILE* f) { return PEM_write_X509(f, ca.get()); })
        && writePem(base / "server.pem", false, [&](FILE* f) { return PEM_write_X509(f, server.get()); });
    if (!written)
        error = "the files could not be written in " + dir;
    return written;
}

} // namespace refserver
