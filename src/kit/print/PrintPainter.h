#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QSizeF>
#include <QString>

#include "kit/print/PrintPages.h"

class QPainter;

// Paints laid-out pages: on any painter whose unit is the point (a QImage's painter scaled
// to it), or as a whole PDF document. Uses no widget: any thread may call it.
class PrintPainter {
public:
    // A page of exactly the size in points, however close it is to a named one, with no margins.
    static QPageLayout pageLayout(QSizeF size);
    // One page, clipped to its size.
    static void paint(QPainter& painter, const PrintPage& page);
    // The pages as a PDF document with the fonts embedded, each page its own size; empty
    // when there is no page or the writer failed.
    static QByteArray pdf(const PrintPages& pages, const QString& title = {});
};
