#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// The links that reach a person outside the program: a call, a text message, the
// messenger's chat, the person's own web address. Built from stored text that any device
// may have written, so each link takes only the part that fits it: a phone number's
// digits (and a leading "+"), an http or https address.
class ContactLinks {
public:
    // The digits of a phone number, with its leading "+" when it has one.
    static QString dialable(const QString& phone);
    static QUrl tel(const QString& phone);
    static QUrl sms(const QString& phone);
    // The stored phone as an international number for the messenger: a leading "0098"
    // becomes "98"; then ten characters get "98" in front, and eleven beginning with "0"
    // lose it for "98"; then a leading "0093" becomes "93", and "93" goes in front of ten
    // characters or in place of the "0" of eleven. Any other number stays as it is.
    static QString messengerNumber(const QString& phone);
    // The messenger's click-to-chat link (MakerLinks) of the dialable international number.
    static QUrl messenger(const QString& phone);

    // A well-formed http or https address with a host; none for anything else.
    static std::optional<QUrl> httpLink(const QString& text);
    // A stored web link: as httpLink, "https://" put in front of a text that names no scheme.
    static std::optional<QUrl> webLink(const QString& text);
};
