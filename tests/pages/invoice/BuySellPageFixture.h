#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "core/login/Login.h"
#include "data/Access.h"
#include "data/DB.h"
#include "kit/MyNavi.h"
#include "kit/list/MyList.h"
#include "pages/invoice/ActivityAddOrEditBuySell.h"
#include "pages/pickers/ActivitySelect.h"
#include "support/AccountFixture.h"
#include "support/DialogHelpers.h"
#include "support/TestWindow.h"

// A logged-in account with a window and its page stack, on which the invoice pages open as
// their openers open them and are driven as a user would.
class BuySellPageFixture : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        window_ = std::make_unique<TestWindow>();
    }

    void TearDown() override
    {
        window_.reset();
        Login::setLogAsMarketer(false);
        AccountFixture::TearDown();
    }

    TestWindow& window() { return *window_; }

    ActivityAddOrEditBuySell* openEntry(const BuySellPageArgs& args)
    {
        auto* page = new ActivityAddOrEditBuySell(args);
        window_->navi()->push(page);
        TestWindow::settle();
        return page;
    }

    template <typename Page>
    Page* top() const
    {
        return qobject_cast<Page*>(window_->navi()->currentPage());
    }

    static qint64 count(const QString& sql, const QVariantList& params = {})
    {
        return DB::value(sql, params).toLongLong();
    }
    static QString text(const QString& sql, const QVariantList& params = {})
    {
        return DB::value(sql, params).toString();
    }

    // The device logged in as a staff member with these levels (every other right 0).
    static void staff(const QHash<QString, int>& rights)
    {
        Login::setLogAsMarketer(true);
        Access::setAllPermitonsDeny();
        for (auto it = rights.begin(); it != rights.end(); ++it)
            Access::setValue(it.key(), it.value());
    }

    static void click(QWidget* widget)
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        TestWindow::settle();
    }

    // The named control of the top page, of that type.
    template <typename Control>
    Control* control(const QString& name) const
    {
        QWidget* page = window_->navi()->currentPage();
        return page != nullptr ? page->findChild<Control*>(name) : nullptr;
    }

    // Taps the record's row on the selection page now on top.
    void pick(qint64 id)
    {
        auto* picker = top<ActivitySelect>();
        ASSERT_NE(picker, nullptr);
        const QList<SelectStruct>& rows = picker->shownRows();
        const auto row = std::find_if(rows.begin(), rows.end(), [id](const SelectStruct& r) { return r.id == id; });
        ASSERT_NE(row, rows.end());
        click(picker->list()->rowWidget(int(row - rows.begin())));
    }

    static void keyOnFocus(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key(key), modifiers);
        TestWindow::settle();
    }

private:
    std::unique_ptr<TestWindow> window_;
};
