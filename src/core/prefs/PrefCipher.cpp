#include "core/prefs/PrefCipher.h"

#include <QByteArray>
#include <memory>
#include <openssl/evp.h>
#include <string_view>

namespace {

constexpr std::string_view key = FENDREL_PREFS_KEY;
static_assert(key.size() == 32, "FENDREL_PREFS_KEY must be 32 ASCII characters (reconfigure the build)");

constexpr int blockSize = 16;

// Counter mode is its own inverse, so one pass serves both directions.
std::optional<QByteArray> ctr(const QByteArray& input)
{
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                              &EVP_CIPHER_CTX_free);
    if (!ctx)
        return std::nullopt;
    const unsigned char iv[blockSize] = {};
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_ctr(), nullptr,
                           reinterpret_cast<const unsigned char*>(key.data()), iv) != 1)
        return std::nullopt;
    QByteArray output(input.size() + blockSize, Qt::Uninitialized);
    int written = 0;
    if (EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(output.data()), &written,
                          reinterpret_cast<const unsigned char*>(input.constData()), int(input.size())) != 1)
        return std::nullopt;
    int tail = 0;
    if (EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(output.data()) + written, &tail) != 1)
        return std::nullopt;
    output.truncate(written + tail);
    return output;
}

} // namespace

QString PrefCipher::encrypt(const QString& text)
{
    QByteArray bytes = text.toUtf8();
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
    if (!decoded || decoded.decoded.isEmpty() || decoded.decoded.size() % blockSize != 0)
        return std::nullopt;
    const auto plain = ctr(decoded.decoded);
    if (!plain)
        return std::nullopt;
    const int padding = static_cast<unsigned char>(plain->back());
    if (padding < 1 || padding > blockSize)
        return std::nullopt;
    for (qsizetype i = plain->size() - padding; i < plain->size(); ++i) {
        if (static_cast<unsigned char>(plain->at(i)) != padding)
            return std::nullopt;
    }
    return QString::fromUtf8(plain->left(plain->size() - padding));
}
