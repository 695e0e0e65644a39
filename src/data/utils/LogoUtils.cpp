/*
 * Keeps three pictures as text settings; the getters share picture() for decoding, while the
 * setters store the text as given.
 */
#include "data/utils/LogoUtils.h"

#include "data/Settings.h"

std::optional<QByteArray> LogoUtils::picture(const QString& key)
{
    const QString text = Settings::getString(key, {});
    if (text.isEmpty())
        return std::nullopt;
    // The Base64 alphabet is plain ASCII, so toLatin1 loses nothing; the default decoding skips
    // characters outside it, such as line breaks.
    return QByteArray::fromBase64(text.toLatin1());
}

std::optional<QByteArray> LogoUtils::getLogo()
{
    return picture(LOGO);
}

std::optional<QByteArray> LogoUtils::getStamp()
{
    return picture(STAMP);
}

std::optional<QByteArray> LogoUtils::getSign()
{
    return picture(SIGN);
}

void LogoUtils::setLogo(const QString& base64)
{
    Settings::setString(LOGO, base64);
}

void LogoUtils::setStamp(const QString& base64)
{
    Settings::setString(STAMP, base64);
}

void LogoUtils::setSign(const QString& base64)
{
    Settings::setString(SIGN, base64);
}
