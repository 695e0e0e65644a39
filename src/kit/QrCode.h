#pragma once

#include <QImage>
#include <QString>

class QWidget;

// A QR code of a text (a share link), black on white, about `side` pixels square with
// its quiet zone; a null image when the text cannot be encoded.
class QrCode {
public:
    static QImage image(const QString& text, int side);
    // The code on a white square with rounded corners, centred in a row of its own for a
    // dialog; its picture label is named `name` so it can be found.
    static QWidget* card(const QString& text, int side, int radius, const QString& name);
};
