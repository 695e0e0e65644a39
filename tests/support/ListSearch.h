#pragma once

#include <QLineEdit>
#include <QTest>

#include "kit/MyAppBar.h"
#include "support/DialogHelpers.h"
#include "support/TestWindow.h"

// Types into a list page's search bar as a user would: opens the field, empties it and
// types the text (none: the field left empty).
inline void typeInSearch(MyAppBar* bar, const QString& text)
{
    if (!bar->searchOpen())
        QTest::mouseClick(reinterpret_cast<QWidget*>(bar->searchButton()), Qt::LeftButton);
    TestWindow::settle();
    bar->searchField()->setFocus();
    bar->searchField()->selectAll();
    QTest::keyClick(bar->searchField(), Qt::Key_Backspace);
    DialogHelpers::type(bar->searchField(), text);
    TestWindow::settle();
}
