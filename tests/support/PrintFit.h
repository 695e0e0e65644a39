#pragma once

#include <QStringList>

#include "kit/print/PrintPages.h"

// The texts a laid-out document draws cut, measured with the face each is drawn in: a
// word broken across lines (a date split "1405/09/2" / "5"), a line lost below its box, a
// text run off its page, or a text crossing or touching (less than a point of room) a
// frame or rule beside it. One line per fault, naming the text and its page.
namespace PrintFit {

QStringList cut(const PrintPages& pages);

} // namespace PrintFit
