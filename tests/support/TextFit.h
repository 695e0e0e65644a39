#pragma once

#include <QStringList>

class QWidget;

// The texts a window shows cut: every visible label whose text is wider than its box,
// taller once wrapped (a lost line) or drawn past its box, and every button or check box whose caption, with its
// icon or box, is wider than the button. One line per cut text, naming the control.
class TextFit {
public:
    static QStringList cut(QWidget* window);
};
