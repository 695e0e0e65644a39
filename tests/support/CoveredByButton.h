#pragma once

#include <QStringList>

class QWidget;

// The texts and fields of `page` that its circular button, or the go-to-top button of a list
// scrolled down, covers: each one's visible part (clipped by the scroll areas it stands in)
// that meets the button's rectangle, named by its text or object name. Empty when the
// buttons cover nothing or the page has none.
QStringList coveredByButton(QWidget* page);

// The same at each of the widths 300, 700, 800, 1280 and 1920 (the window `height` high), with
// the page's scrolling bodies at their top and at their end; each entry is prefixed by the
// width and the end ("700 end: …"). The window gets its size back after.
QStringList coveredByButtonAtWidths(QWidget* window, QWidget* page, int height = 600);
