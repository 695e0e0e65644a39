#pragma once

#include <QStringList>

class QWidget;

// The texts a window shows cut: every visible label whose text is wider than its box,
// taller once wrapped (a lost line) or drawn past its box, every button or check box whose caption, with its
// icon or box, is wider than the button, every read-only field whose text is wider than it, and every field
// of the kit whose caption runs past what shows of it or whose line under the frame runs past its bottom.
// One line per cut text, naming the control.
// The window itself counts too (a tooltip is a label that is its own window).
class TextFit {
public:
    static QStringList cut(QWidget* window);
    // cut() at the sizes the program must look right at, 800 x 600 and 1920 x 1080, each line
    // after its size; the window gets its size back after.
    static QStringList cutAtSizes(QWidget* window);
};
