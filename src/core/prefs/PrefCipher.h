#pragma once

#include <QString>
#include <optional>

// The cipher of the enciphered device preferences: AES-256 in counter mode with an
// all-zero first counter block, PKCS#7 padding, standard Base64. Deterministic on
// purpose: an enciphered name is the store's key for that preference.
class PrefCipher {
public:
    // Base64 of the enciphered UTF-8 bytes of the text.
    static QString encrypt(const QString& text);
    // The text back, or nothing when the input is not Base64, not whole blocks, or
    // badly padded. Malformed UTF-8 reads as U+FFFD.
    static std::optional<QString> decrypt(const QString& base64);
};
