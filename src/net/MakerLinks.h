#pragma once

#include <QString>
#include <QUrl>

// The maker's addresses outside its server: build settings, each overridable at run time
// by the environment variable of the same name.
class MakerLinks {
public:
    // The maker's web site (FENDREL_MAKER_SITE).
    static QUrl makerSite();
    // The messenger's click-to-chat link of a phone number (FENDREL_WHATSAPP_CHAT, the
    // number in the `phone` query).
    static QUrl whatsappChat(const QString& number);
    // The messenger's public link of a user or channel name (FENDREL_TELEGRAM_LINK + name).
    static QUrl telegramLink(const QString& name);
};
