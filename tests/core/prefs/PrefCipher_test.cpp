/*
 * Checks the cipher for stored preferences against the same scheme rebuilt here from single AES
 * block calls, so a mistake made alike in encrypt and decrypt still shows. keyStream makes the
 * stream, xorWithStream applies it, and encipherRaw adds the Base64 step, which lets tests store
 * blocks with padding that encrypt would not write. The last test covers the sealed form, which
 * changes at each call and is bound to the name it was sealed under.
 */
#include <QByteArray>
#include <gtest/gtest.h>
#include <memory>
#include <openssl/evp.h>

#include "core/prefs/PrefCipher.h"

namespace {

// The counter-mode key stream built independently: AES-256 of the big-endian block
// counter 0, 1, 2… under the configured key.
QByteArray keyStream(int blocks)
{
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                              &EVP_CIPHER_CTX_free);
    // ECB on one block is the bare AES function, which is what counter mode needs. OpenSSL reads
    // 32 bytes from the key pointer, so the key must be at least that long.
    EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr,
                       reinterpret_cast<const unsigned char*>(FENDREL_PREFS_KEY), nullptr);
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    QByteArray stream;
    for (int i = 0; i < blocks; ++i) {
        unsigned char counter[16] = {};
        // Only the last counter byte is filled, so the stream is right for up to 256 blocks; block
        // 256 would repeat block 0.
        counter[15] = static_cast<unsigned char>(i);
        unsigned char out[32];
        int written = 0;
        EVP_EncryptUpdate(ctx.get(), out, &written, counter, 16);
        stream.append(reinterpret_cast<const char*>(out), written);
    }
    return stream;
}

QByteArray xorWithStream(const QByteArray& bytes)
{
    // The extra block keeps the stream at least as long as the input: 18 bytes give 18 / 16 + 1 =
    // 2 blocks, or 32 stream bytes.
    const QByteArray stream = keyStream(int(bytes.size() / 16) + 1);
    QByteArray out = bytes;
    for (qsizetype i = 0; i < out.size(); ++i)
        out[i] = char(out[i] ^ stream[i]);
    return out;
}

// What the stored form of raw plain bytes (padding included) is.
QString encipherRaw(const QByteArray& paddedPlain)
{
    return QString::fromLatin1(xorWithStream(paddedPlain).toBase64());
}

} // namespace

TEST(PrefCipher, MatchesCounterModeWithPkcs7OverSeveralBlocks)
{
    const QString text = QStringLiteral("a text of thirty-three bytes ok!!");
    ASSERT_EQ(text.toUtf8().size(), 33);
    QByteArray padded = text.toUtf8();
    // 33 bytes need 15 more to fill three blocks of 16, and PKCS#7 writes that count into each
    // added byte.
    padded.append(15, char(15));
    EXPECT_EQ(PrefCipher::encrypt(text), encipherRaw(padded));
}

TEST(PrefCipher, SizesFollowThePadding)
{
    // Base64 turns every started group of 3 bytes into 4 characters, so one block of 16 bytes
    // gives 24 and two blocks give 44.
    const struct {
        QString text;
        int base64Length;
    } cases[] = {
        {QString(), 24},                             // a full block of padding
        {QStringLiteral("fifteen bytes!!"), 24},     // 15 bytes, one byte of padding
        {QStringLiteral("sixteen bytes!!!"), 44},    // 16 bytes, a whole block of padding
        {QStringLiteral("seventeen bytes!!"), 44},   // 17 bytes
        {QStringLiteral("سلام دنیا"), 44},           // 17 UTF-8 bytes, not 9 characters
    };
    for (const auto& c : cases) {
        const QString enciphered = PrefCipher::encrypt(c.text);
        EXPECT_EQ(enciphered.size(), c.base64Length) << c.text.toStdString();
        EXPECT_EQ(PrefCipher::decrypt(enciphered), c.text) << c.text.toStdString();
    }
}

TEST(PrefCipher, RoundTripsAndIsDeterministic)
{
    for (const QString& text : {QStringLiteral("LogedUserName"), QStringLiteral("فروشگاه «نمونه» ۱۲۳"),
                                QStringLiteral("[{\"userName\":\"x\"}]"), QStringLiteral("emoji 🙂 and \t tab")}) {
        const QString enciphered = PrefCipher::encrypt(text);
        EXPECT_EQ(enciphered, PrefCipher::encrypt(text));
        EXPECT_FALSE(enciphered.contains(u'\n'));
        EXPECT_EQ(PrefCipher::decrypt(enciphered), text);
    }
}

TEST(PrefCipher, BadStoredTextGivesNothing)
{
    QByteArray zeros(16, '\0'); // deciphers to a block ending in 0: not valid padding
    // A last byte of 17 claims more padding than a block can hold.
    QByteArray longPad(16, 'x');
    longPad[15] = char(17);
    // The last byte claims two bytes of padding, but the one before it is 1 instead of 2.
    QByteArray mixedPad(16, 'x');
    mixedPad[14] = char(1);
    mixedPad[15] = char(2);
    for (const QString& bad : {QString(), QStringLiteral("not base64!"), QStringLiteral("QUJD"),
                               QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"), QStringLiteral("سلام"),
                               encipherRaw(zeros), encipherRaw(longPad), encipherRaw(mixedPad)})
        EXPECT_EQ(PrefCipher::decrypt(bad), std::nullopt) << bad.toStdString();
}

TEST(PrefCipher, MalformedUtf8ReadsAsReplacementCharacter)
{
    // The byte 0xFF never occurs in valid UTF-8. The padding is sound (2 + 14 = 16), so the text
    // is still returned.
    QByteArray plain("a\xff", 2);
    plain.append(14, char(14));
    EXPECT_EQ(PrefCipher::decrypt(encipherRaw(plain)), QStringLiteral("a\uFFFD"));
}

TEST(PrefCipher, SealedValuesDifferEachTimeAndOpenOnlyUnderTheirName)
{
    const QString name = PrefCipher::encrypt(QStringLiteral("LogedPassword"));
    // The value starting with U+FEFF checks that a leading byte-order mark is kept as part of the
    // text.
    for (const QString& value : {QStringLiteral("1"), QStringLiteral("رمز «۱۲۳»"), QStringLiteral("\uFEFFlead")}) {
        const QString first = PrefCipher::seal(value, name);
        const QString second = PrefCipher::seal(value, name);
        EXPECT_TRUE(PrefCipher::isSealed(first));
        EXPECT_NE(first, second);
        EXPECT_EQ(PrefCipher::open(first, name), value);
        EXPECT_EQ(PrefCipher::open(second, name), value);
        EXPECT_EQ(PrefCipher::open(first, PrefCipher::encrypt(QStringLiteral("LogedToken"))), std::nullopt);
        // The older form still opens.
        EXPECT_EQ(PrefCipher::open(PrefCipher::encrypt(value), name), value);
    }
    for (const QString& bad : {QStringLiteral("v2:"), QStringLiteral("v2:AAAA"), QStringLiteral("v2:not base64!")})
        EXPECT_EQ(PrefCipher::open(bad, name), std::nullopt) << bad.toStdString();
}
