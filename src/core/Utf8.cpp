#include "core/Utf8.h"

#include <QStringDecoder>

QString Utf8::decode(QByteArrayView bytes)
{
    // Only a text starting with the byte-order mark needs the slower decoder.
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}
