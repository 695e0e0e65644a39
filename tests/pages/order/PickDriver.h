#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>

#include "kit/MyAppBar.h"
#include "kit/MyBtn.h"
#include "kit/MyCheckBox.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "pages/pickers/ActivitySelectProduct.h"
#include "support/TestWindow.h"

// Drives the order and catalogue pages' check boxes and their product picker as a user would.
namespace PickDriver {

// The page's visible check box with that caption, or nullptr.
inline MyCheckBox* box(QWidget* page, const QString& caption)
{
    for (MyCheckBox* box : page->findChildren<MyCheckBox*>())
        if (box->isVisibleTo(page) && box->caption() != nullptr && box->caption()->shownText() == caption)
            return box;
    return nullptr;
}

inline void tick(QWidget* page, const QString& caption)
{
    MyCheckBox* found = box(page, caption);
    ASSERT_NE(found, nullptr) << caption.toStdString();
    QTest::mouseClick(found, Qt::LeftButton, {}, QPoint(found->width() - 10, found->height() / 2));
    TestWindow::settle();
}

// On the product picker on top: ticks the rows of these names in order, then confirms,
// or leaves by the back button.
inline void pick(const QStringList& names, bool confirm = true)
{
    auto* picker = qobject_cast<ActivitySelectProduct*>(MyNavi::navi()->pages().last());
    ASSERT_NE(picker, nullptr);
    for (const QString& name : names) {
        QWidget* line = nullptr;
        const QList<ProductPickList::Line>& lines = picker->list().lines();
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (picker->list().row(lines[i].row).name == name)
                line = picker->lineWidget(int(i));
        ASSERT_NE(line, nullptr) << name.toStdString();
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(line->width() / 2, 6));
        TestWindow::settle();
    }
    QWidget* button = confirm ? static_cast<QWidget*>(picker->confirmButton()) : static_cast<QWidget*>(picker->appBar()->backButton());
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    TestWindow::settle();
}

} // namespace PickDriver
