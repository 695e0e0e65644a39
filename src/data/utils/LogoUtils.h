#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The business's logo, stamp and signature: PNG bytes kept as Base64 text in the
// account settings, so they follow the account to every device.
class LogoUtils {
public:
    static inline const QString LOGO = QStringLiteral("logo");
    static inline const QString STAMP = QStringLiteral("stamp");
    static inline const QString SIGN = QStringLiteral("sign");

    // None when the setting is missing or empty.
    static std::optional<QByteArray> getLogo();
    static std::optional<QByteArray> getStamp();
    static std::optional<QByteArray> getSign();

    // Base64 text; empty clears the picture. A user change that is synced.
    static void setLogo(const QString& base64);
    static void setStamp(const QString& base64);
    static void setSign(const QString& base64);

private:
    static std::optional<QByteArray> picture(const QString& key);
};
