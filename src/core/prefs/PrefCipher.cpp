/*
 * Turns preference names and values into Base64 texts and back with OpenSSL. Names go through
 * encrypt, which pads the text and runs it through ctr, so the same name gives the same result
 * each time. Values go through seal, which uses gcm with a derived key and ties the result to the
 * enciphered name; open reverses it and hands texts without the prefix to decrypt. A caller must
 * therefore encipher the name first and pass that same form to both seal and open.
 */
#include "core/prefs/PrefCipher.h"

#include <QByteArray>
#include <memory>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <string_view>

#include "core/Utf8.h"

namespace {

constexpr std::string_view key = FENDREL_PREFS_KEY;
// AES-256 takes a key of exactly 32 bytes, and OpenSSL gets only a pointer to it, so a shorter key
// would be read past its end.
static_assert(key.size() == 32, "FENDREL_PREFS_KEY must be 32 ASCII characters (reconfigure the build)");

constexpr int blockSize = 16;
constexpr int nonceSize = 12;
constexpr int tagSize = 16;
// Not a Base64 character: no value of the older form starts with it.
const QString sealedPrefix = QStringLiteral("v2:");

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The deleter frees the context on every return path, including the early ones after a failed
// step.
CipherContext newContext()
{
    return {EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free};
}

const unsigned char* bytesOf(const QByteArray& bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.constData());
}

unsigned char* bytesOf(QByteArray& bytes)
{
    return reinterpret_cast<unsigned char*>(bytes.data());
}

// Counter mode is its own inverse, so one pass serves both directions.
std::optional<QByteArray> ctr(const QByteArray& input)
{
    const CipherContext ctx = newContext();
    if (!ctx)
        return std::nullopt;
    // The counter starts from the same block on each call, which is what makes equal texts
    // encipher alike and lets a name be looked up by its enciphered form.
    const unsigned char iv[blockSize] = {};
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_ctr(), nullptr,
                           reinterpret_cast<const unsigned char*>(key.data()), iv) != 1)
        return std::nullopt;
    // One spare block is the room OpenSSL may ask for; the truncate below cuts the output back to
    // the bytes really written.
    QByteArray output(input.size() + blockSize, Qt::Uninitialized);
    int written = 0;
    if (EVP_EncryptUpdate(ctx.get(), bytesOf(output), &written, bytesOf(input), int(input.size())) != 1)
        return std::nullopt;
    int tail = 0;
    if (EVP_EncryptFinal_ex(ctx.get(), bytesOf(output) + written, &tail) != 1)
        return std::nullopt;
    output.truncate(written + tail);
    return output;
}

// The values' own key, so they share no key stream with the deterministic names.
const QByteArray& valueKey()
{
    // Derived once, on first use; C++ makes the initialization of a local static safe when several
    // threads arrive together.
    static const QByteArray derived = [] {
        static constexpr std::string_view info = "Fendrel preference values";
        QByteArray out(32, Qt::Uninitialized);
        unsigned int length = 0;
        HMAC(EVP_sha256(), key.data(), int(key.size()), reinterpret_cast<const unsigned char*>(info.data()),
             info.size(), bytesOf(out), &length);
        return out;
    }();
    return derived;
}

// Starts an AES-256-GCM context in either direction with the nonce and associated data.
CipherContext gcm(bool encrypt, const QByteArray& nonce, const QByteArray& aad)
{
    CipherContext ctx = newContext();
    // The encrypting and decrypting calls have the same signatures, so one sequence serves both
    // directions.
    const auto init = encrypt ? EVP_EncryptInit_ex : EVP_DecryptInit_ex;
    const auto update = encrypt ? EVP_EncryptUpdate : EVP_DecryptUpdate;
    int ignored = 0;
    // The order matters: the cipher is chosen first, then the nonce length, and only then are key
    // and nonce set. The last update has no output buffer, which tells OpenSSL that the bytes are
    // associated data: authenticated but not enciphered.
    if (!ctx || init(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, nonceSize, nullptr) != 1
        || init(ctx.get(), nullptr, nullptr, bytesOf(valueKey()), bytesOf(nonce)) != 1
        || update(ctx.get(), nullptr, &ignored, bytesOf(aad), int(aad.size())) != 1)
        return {nullptr, &EVP_CIPHER_CTX_free};
    return ctx;
}

} // namespace

QString PrefCipher::encrypt(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    // There is always some padding: 13 bytes get 3 bytes of value 3, and 16 bytes get a whole
    // block of 16, so the last byte always tells how much to remove.
    const int padding = blockSize - int(bytes.size() % blockSize);
    bytes.append(padding, char(padding));
    const auto enciphered = ctr(bytes);
    if (!enciphered) {
        qWarning("PrefCipher: the cipher could not be set up");
        return {};
    }
    return QString::fromLatin1(enciphered->toBase64());
}

std::optional<QString> PrefCipher::decrypt(const QString& base64)
{
    const auto decoded =
        QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Padded text is never empty and always fills whole blocks, so any other length cannot come
    // from encrypt. This also guarantees that back() below has a byte to read.
    if (!decoded || decoded.decoded.isEmpty() || decoded.decoded.size() % blockSize != 0)
        return std::nullopt;
    const auto plain = ctr(decoded.decoded);
    if (!plain)
        return std::nullopt;
    // Read as unsigned, so that a byte above 127 is not taken for a negative count. The range
    // check then keeps the loop below inside the last block.
    const int padding = static_cast<unsigned char>(plain->back());
    if (padding < 1 || padding > blockSize)
        return std::nullopt;
    for (qsizetype i = plain->size() - padding; i < plain->size(); ++i) {
        if (static_cast<unsigned char>(plain->at(i)) != padding)
            return std::nullopt;
    }
    return Utf8::decode(QByteArrayView(*plain).first(plain->size() - padding));
}

QString PrefCipher::seal(const QString& value, const QString& cipherName)
{
    QByteArray nonce(nonceSize, Qt::Uninitialized);
    const QByteArray plain = value.toUtf8();
    // GCM adds no padding, so the enciphered bytes are exactly as many as the plain ones.
    QByteArray sealed(plain.size(), Qt::Uninitialized);
    QByteArray tag(tagSize, Qt::Uninitialized);
    int written = 0;
    int tail = 0;
    CipherContext ctx{nullptr, &EVP_CIPHER_CTX_free};
    // The steps run left to right and stop at the first failure. The tag can be fetched only after
    // the final step.
    const bool ok = RAND_bytes(bytesOf(nonce), nonceSize) == 1 && (ctx = gcm(true, nonce, cipherName.toUtf8()))
        && EVP_EncryptUpdate(ctx.get(), bytesOf(sealed), &written, bytesOf(plain), int(plain.size())) == 1
        && EVP_EncryptFinal_ex(ctx.get(), bytesOf(sealed) + written, &tail) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, tagSize, tag.data()) == 1;
    if (!ok) {
        qWarning("PrefCipher: the cipher could not be set up");
        return {};
    }
    // The layout is nonce, enciphered bytes, tag. A value of 5 bytes gives 12 + 5 + 16 = 33 bytes,
    // so 44 Base64 characters after the prefix. The open method cuts at the same sizes.
    return sealedPrefix + QString::fromLatin1((nonce + sealed + tag).toBase64());
}

std::optional<QString> PrefCipher::open(const QString& stored, const QString& cipherName)
{
    if (!isSealed(stored))
        return decrypt(stored);
    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(sealedPrefix.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    // Nonce and tag alone take 28 bytes, the sealed form of an empty value; anything shorter would
    // make the cuts below run out of range.
    if (!decoded || decoded.decoded.size() < nonceSize + tagSize)
        return std::nullopt;
    const QByteArray& bytes = decoded.decoded;
    const QByteArray nonce = bytes.first(nonceSize);
    const QByteArray sealed = bytes.sliced(nonceSize, bytes.size() - nonceSize - tagSize);
    QByteArray tag = bytes.last(tagSize);
    QByteArray plain(sealed.size(), Qt::Uninitialized);
    int written = 0;
    int tail = 0;
    const CipherContext ctx = gcm(false, nonce, cipherName.toUtf8());
    // The final step fails when the tag does not match: the value was damaged or moved.
    if (!ctx || EVP_DecryptUpdate(ctx.get(), bytesOf(plain), &written, bytesOf(sealed), int(sealed.size())) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, tagSize, tag.data()) != 1
        || EVP_DecryptFinal_ex(ctx.get(), bytesOf(plain) + written, &tail) != 1)
        return std::nullopt;
    return Utf8::decode(plain);
}

bool PrefCipher::isSealed(const QString& stored)
{
    // Looks at the prefix only; whether the rest deciphers is found out by open.
    return stored.startsWith(sealedPrefix);
}
