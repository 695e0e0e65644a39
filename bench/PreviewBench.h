#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <QVBoxLayout>
#include <QWidget>

#include "kit/print/PrintPreview.h"

// A print page's preview of `pdf` in a window of the start size, shown until the pages in
// view are drawn; false when no page was.
inline bool previewDrawn(const QByteArray& pdf)
{
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* preview = new PrintPreview;
    column->addWidget(preview);
    window.resize(800, 600);
    preview->setPdf(pdf);
    window.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(window.grab());
    return preview->drawnPages() > 0;
}
