#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

// The pages of a PDF document as images, rendered through QtPdf on white; any thread may
// call it. Empty when the bytes are no PDF document.
class PrintRaster {
public:
    static QList<QImage> images(const QByteArray& pdf, int dpi);
};
