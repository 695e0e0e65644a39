#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Reads pictures from their encoded bytes (any format Qt reads, turned upright by their
// orientation tag), within Qt's image allocation limit. Safe on any thread.
class PictureDecoder {
public:
    struct Result {
        QImage image{};
        QString problem{};  // a short Persian message when image is null
    };

    static Result decode(const QByteArray& bytes);
    // What decode would complain of, from the header alone; empty when it looks readable.
    static QString check(const QByteArray& bytes);
};
