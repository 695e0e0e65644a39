#pragma once

#include <QImage>
#include <QString>

// A QR code of a text (a share link), black on white, about `side` pixels square with
// its quiet zone; a null image when the text cannot be encoded.
class QrCode {
public:
    static QImage image(const QString& text, int side);
};
