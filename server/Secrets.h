#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace refserver {

// Random values, digests and password hashes (OpenSSL).
class Secrets {
public:
    // PBKDF2-HMAC-SHA256 rounds of a new password hash.
    static constexpr int defaultIterations = 600000;

    // `bytes` random bytes as lower-case hexadecimal.
    static std::string randomHex(size_t bytes);
    // `count` random decimal digits, each equally likely.
    static std::string randomDigits(int count);
    static std::string sha256Hex(std::string_view text);
    static std::string hmacSha256(std::string_view key, std::string_view text);
    // Constant time for texts of the same length.
    static bool equal(std::string_view a, std::string_view b);

    // "pbkdf2-sha256$<rounds>$<salt hex>$<hash hex>"
    static std::string hashPassword(std::string_view password, int iterations = defaultIterations);
    static bool verifyPassword(std::string_view password, std::string_view stored);
};

} // namespace refserver
