#pragma once

#include "kit/print/PrintDocument.h"
#include "kit/print/PrintPages.h"

// Lays a document out on its pages: every node measured once, the body cut into strips
// (a table's rows, a wrap's lines, any other node whole) that fill the pages in one pass,
// then the footers, which need the number of pages, in a second pass over those pages.
// A page too small to hold anything inside its margins gives no pages; a strip taller
// than a page takes a page of its own and is cut at its foot, so layout always ends and
// takes time in proportion to the content. Uses no widget: any thread may call it.
class PrintLayout {
public:
    static PrintPages pages(const PrintDocument& document);
};
