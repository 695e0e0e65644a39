#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <QVBoxLayout>
#include <QWidget>

#include "kit/print/PrintJob.h"
#include "kit/print/PrintLayout.h"
#include "kit/print/PrintPreview.h"

// What a print page's preview of `document` waits for before its first page: the worker lays
// the document out and hands page 1 alone, which the preview draws in a window of the start
// size (the whole PDF is written meanwhile, off this path). False when no page was drawn.
inline bool firstPageDrawn(const PrintDocument& document)
{
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* preview = new PrintPreview;
    column->addWidget(preview);
    window.resize(800, 600);
    preview->setFirstPage(PrintJob::firstPage(PrintLayout::pages(document), document.title));
    window.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(window.grab());
    return preview->drawnPages() > 0;
}
