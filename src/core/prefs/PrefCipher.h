#pragma once

#include <QString>
#include <optional>

// The cipher of the enciphered device preferences.
//
// Names: AES-256 in counter mode with an all-zero first counter block, PKCS#7 padding,
// standard Base64. Deterministic on purpose: an enciphered name is the store's key.
//
// Values: AES-256-GCM under a key derived from the build key, a fresh random nonce per
// write and the enciphered name as associated data, so equal values never look alike,
// a value cannot be moved under another name, and a damaged one is told apart. Values
// of the older deterministic form (shared with the names) are still read.
class PrefCipher {
public:
    // Base64 of the enciphered UTF-8 bytes of the text (the deterministic form).
    static QString encrypt(const QString& text);
    // The text back, or nothing when the input is not Base64, not whole blocks, or
    // badly padded. Malformed UTF-8 reads as U+FFFD.
    static std::optional<QString> decrypt(const QString& base64);

    // The stored form of a value kept under `cipherName`.
    static QString seal(const QString& value, const QString& cipherName);
    // The value back from either stored form; nothing when it does not decipher or
    // its integrity check fails.
    static std::optional<QString> open(const QString& stored, const QString& cipherName);
    // Whether the stored value already has the sealed form.
    static bool isSealed(const QString& stored);
};
