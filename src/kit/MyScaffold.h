#pragma once

#include <QList>

class QWidget;

// The shared page frames: a page hands its parts to a frame, which returns the whole
// page with its title bar, scrolling body and keys. Built anew at each drawing.
class MyScaffold {
public:
    // The simple frame: the number-to-words title bar, a scrolling body of the children
    // under 40 of space, Escape closes `context` (the page the frame is put on).
    static QWidget* getSimpleUi(const QList<QWidget*>& children, QWidget* context);
};
