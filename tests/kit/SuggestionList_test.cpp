#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "kit/SuggestionList.h"
#include "support/TestWindow.h"

// The list hangs from a focused field in a window; the field then goes while it still has
// the focus, so its last events (the focus it loses, its hiding) reach the list's filter
// from the field's destructor. The list must not take it for a line edit then, and goes
// with it. (A sanitizer build reports the cast the list once made there.)
TEST(SuggestionList, AFieldThatGoesWhileTheListShowsTakesTheListWithIt)
{
    QWidget window;
    window.resize(400, 500);
    auto* column = new QVBoxLayout(&window);
    auto* holder = new QWidget;
    auto* inHolder = new QVBoxLayout(holder);
    auto* field = new QLineEdit;
    inHolder->addWidget(field);
    column->addWidget(holder);
    column->addStretch(1);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    int picked = -1;
    QPointer<SuggestionList> list = new SuggestionList(field, {.onPick = [&picked](int row) { picked = row; }});
    list->setRows({30, 30, 30}, [](int index) { return new QLabel(QString::number(index)); });
    field->setFocus();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&list] { return list->isShowing(); }, 2000));
    QTest::keyClick(field, Qt::Key_Down);
    EXPECT_EQ(list->highlighted(), 1);
    EXPECT_TRUE(list->pickHighlighted());
    EXPECT_EQ(picked, 1);

    // Its ancestor moves and resizes on the way, as a page scrolls under a field.
    holder->move(0, 40);
    delete holder;
    TestWindow::settle();
    EXPECT_TRUE(list.isNull());
}
