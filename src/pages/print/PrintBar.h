#pragma once

#include <QList>

class PrintActions;
class QWidget;

// The action buttons at the end of a print page's bar: share, save as JPG where offered,
// save as PDF and print (Ctrl+P), each named for tests.
class PrintBar {
public:
    static QList<QWidget*> actions(const PrintActions& actions, bool jpg);
};
