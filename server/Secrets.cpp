/*
 * Makes random values, digests and salted password hashes with OpenSSL and returns them as text.
 * Raw bytes go through toHex or become decimal digits. hashPassword writes the scheme, rounds and
 * salt beside the hash, and verifyPassword reads them back to compute the same hash again. An
 * OpenSSL call that reports failure ends in std::runtime_error, so no half-made result is
 * returned.
 */
#include "Secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <array>
#include <charconv>
#include <stdexcept>
#include <vector>

namespace refserver {

namespace {

// hashPassword writes this name and verifyPassword demands it: after a change, every hash stored
// under the old name is refused.
constexpr std::string_view kScheme = "pbkdf2-sha256";
constexpr size_t kSaltBytes = 16;
constexpr size_t kHashBytes = 32;

std::string toHex(const unsigned char* data, size_t size)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        // High half first: byte 0x3f gives '3', then 'f'.
        out += digits[data[i] >> 4];
        out += digits[data[i] & 0xf];
    }
    return out;
}

std::vector<unsigned char> randomBytes(size_t size)
{
    std::vector<unsigned char> bytes(size);
    if (RAND_bytes(bytes.data(), int(size)) != 1)
        throw std::runtime_error("no random bytes");
    return bytes;
}

// The salt goes in as the characters given: the 32 hexadecimal digits, not the 16 bytes they stand
// for. Both callers must pass that same form.
std::string pbkdf2(std::string_view password, std::string_view salt, int iterations)
{
    std::array<unsigned char, kHashBytes> hash{};
    if (PKCS5_PBKDF2_HMAC(password.data(), int(password.size()), reinterpret_cast<const unsigned char*>(salt.data()),
                          int(salt.size()), iterations, EVP_sha256(), int(hash.size()), hash.data())
        != 1)
        throw std::runtime_error("PBKDF2 failed");
    return toHex(hash.data(), hash.size());
}

} // namespace

std::string Secrets::randomHex(size_t bytes)
{
    const std::vector<unsigned char> data = randomBytes(bytes);
    return toHex(data.data(), data.size());
}

std::string Secrets::randomDigits(int count)
{
    std::string digits;
    // Dropped bytes can leave the text short, so another round draws `count` more: 37 gives '7',
    // 252 gives nothing. A count of zero or less returns empty text.
    while (int(digits.size()) < count) {
        // 250 is the largest multiple of 10 under 256: higher bytes would favour low digits.
        for (const unsigned char byte : randomBytes(size_t(count)))
            if (byte < 250 && int(digits.size()) < count)
                digits += char('0' + byte % 10);
    }
    return digits;
}

std::string Secrets::sha256Hex(std::string_view text)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    // SHA-256 fills 32 bytes of the larger buffer; `size` keeps the unused rest out of the 64
    // digits.
    return toHex(digest.data(), size);
}

std::string Secrets::hmacSha256(std::string_view key, std::string_view text)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> mac{};
    unsigned int size = 0;
    if (!HMAC(EVP_sha256(), key.data(), int(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
              text.size(), mac.data(), &size))
        throw std::runtime_error("HMAC failed");
    return toHex(mac.data(), size);
}

bool Secrets::equal(std::string_view a, std::string_view b)
{
    // The length test comes first because CRYPTO_memcmp reads a.size() bytes of both.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string Secrets::hashPassword(std::string_view password, int iterations)
{
    const std::string salt = randomHex(kSaltBytes);
    return std::string(kScheme) + '$' + std::to_string(iterations) + '$' + salt + '$'
         + pbkdf2(password, salt, iterations);
}

bool Secrets::verifyPassword(std::string_view password, std::string_view stored)
{
    const size_t first = stored.find('$');
    const size_t second = stored.find('$', first + 1);
    const size_t third = stored.find('$', second + 1);
    if (first == std::string_view::npos || second == std::string_view::npos || third == std::string_view::npos
        || stored.substr(0, first) != kScheme)
        return false;
    // The rounds come from the stored text, not the default, so hashes made with another count
    // still verify.
    const std::string_view rounds = stored.substr(first + 1, second - first - 1);
    int iterations = 0;
    if (std::from_chars(rounds.data(), rounds.data() + rounds.size(), iterations).ec != std::errc() || iterations < 1)
        return false;
    const std::string_view salt = stored.substr(second + 1, third - second - 1);
    return equal(pbkdf2(password, salt, iterations), stored.substr(third + 1));
}

} // namespace refserver
