#pragma once

#include <QString>
#include <QUrl>

// The system share sheet of this desktop: a new e-mail whose subject and body are the text,
// opened with the platform's link opener.
class ShareSheet {
public:
    // An empty text shares nothing: the user is told so instead.
    static void shareText(const QString& text);
    static QUrl mailLink(const QString& text);
};
