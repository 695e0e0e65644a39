#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include "core/login/Login.h"
#include "data/Access.h"
#include "data/DB.h"
#include "kit/MyAppBar.h"
#include "kit/MyNavi.h"
#include "support/PageFixture.h"
#include "support/DialogHelpers.h"
#include "support/TestWindow.h"

// Drives the product pages as a user would, on the page stack of a test window.
namespace ProductDriver {

// Pushes a page made by its role and hands it back as its class.
template <typename Page>
Page* push(QWidget* page)
{
    EXPECT_NE(page, nullptr);
    MyNavi::navi()->push(page);
    TestWindow::settle();
    return qobject_cast<Page*>(page);
}

inline void click(QAbstractButton* button)
{
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    TestWindow::settle();
}

// The page's visible button with that object name (the frames' "circularButton", …).
inline QAbstractButton* named(QWidget* page, const QString& name)
{
    for (QAbstractButton* button : page->findChildren<QAbstractButton*>(name)) {
        if (button->isVisibleTo(page))
            return button;
    }
    return nullptr;
}

// The field with that label, emptied and typed into.
inline void retype(QWidget* page, const QString& label, const QString& text)
{
    QLineEdit* field = DialogHelpers::field(label, page);
    ASSERT_NE(field, nullptr) << label.toStdString();
    field->clear();
    DialogHelpers::type(field, text);
    TestWindow::settle();
}

inline QString title(QWidget* page)
{
    auto* bar = page != nullptr ? page->findChild<MyAppBar*>() : nullptr;
    return bar != nullptr && bar->titleText() != nullptr ? bar->titleText()->text() : QString();
}

inline void save(QWidget* page)
{
    click(named(page, QStringLiteral("circularButton")));
}

inline bool isOpen(QWidget* page)
{
    return MyNavi::navi()->pages().contains(page);
}

// A staff member holding only the given rights (every other right refused).
inline void staff(const QHash<QString, int>& rights)
{
    Login::setLogAsMarketer(true);
    Access::setAllPermitonsDeny();
    for (auto at = rights.cbegin(); at != rights.cend(); ++at)
        Access::setValue(at.key(), at.value());
}

// Closes the page at once, then leaves time for the answers of its workers to arrive.
inline void closeBeforeItsWorkersEnd(QWidget* page)
{
    MyNavi::navi()->closePage(page);
    TestWindow::settle();
    QTest::qWait(300);
    TestWindow::settle();
}

inline int count(const QString& sql, const QVariantList& params = {})
{
    return DB::value(sql, params).toInt();
}

// The whole stock ("موجودی کل") the product's page shows; the page closes again.
inline QString stockPageTotal(qint64 product)
{
    QWidget* page = MyNavi::knownPages().recordViews.value(QStringLiteral("product"))(product);
    MyNavi::navi()->push(page);
    TestWindow::settle();
    const QStringList texts = DialogHelpers::texts(page);
    MyNavi::navi()->closePage(page);
    TestWindow::settle();
    const qsizetype label = texts.indexOf(QStringLiteral("موجودی کل"));
    return label < 0 ? QString() : texts.value(label + 1);
}

} // namespace ProductDriver

using ProductPageTest = PageFixture;
