/*
 * Gives each test an account and a window, and drives the pages by clicks and keys. Helpers ask
 * the window's stack for the current page at each call, so they act on whatever is on top at that
 * moment. A failed ASSERT inside a helper returns from that helper only; the test goes on unless
 * it checks for the failure.
 */
#include "support/PageFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QThreadPool>

#include "core/Common.h"
#include "core/login/Login.h"
#include "data/Access.h"
#include "kit/CircularButton.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "kit/list/MyList.h"
#include "kit/MyBtn.h"
#include "pages/pickers/ActivitySelect.h"
#include "support/DialogHelpers.h"

void PageFixture::SetUp()
{
    AccountFixture::SetUp();
    window_ = std::make_unique<TestWindow>();
}

void PageFixture::TearDown()
{
    // Dialogs are closed through the page stack, so this comes before the window goes.
    closeDialogs();
    window_.reset();
    // Recomputations a page started on the pool end before the database goes.
    QThreadPool::globalInstance()->waitForDone();
    // Undoes staff(), whose login flag is kept outside the fixture and would reach the next test.
    Login::setLogAsMarketer(false);
    AccountFixture::TearDown();
}

void PageFixture::pushPage(QWidget* page)
{
    Common::openActivity(page);
    TestWindow::settle();
}

QWidget* PageFixture::currentPage() const
{
    return window_->navi()->currentPage();
}

int PageFixture::pageCount() const
{
    return int(window_->navi()->pages().size());
}

QLineEdit* PageFixture::field(const QString& label) const
{
    return DialogHelpers::field(label, currentPage());
}

void PageFixture::type(const QString& label, const QString& text)
{
    QLineEdit* edit = field(label);
    ASSERT_NE(edit, nullptr) << label.toStdString();
    DialogHelpers::type(edit, text);
}

void PageFixture::pressCircularButton()
{
    auto* button = currentPage()->findChild<CircularButton*>();
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    TestWindow::settle();
}

bool PageFixture::tapLine(const QString& text, QWidget* page)
{
    if (!DialogHelpers::tapRow(text, page))
        return false;
    // Outlasts the double-click interval, so that a following tap is not paired with this one.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    TestWindow::settle();
    return true;
}

void PageFixture::choose(const QList<qint64>& ids)
{
    auto* select = top<ActivitySelect>();
    ASSERT_NE(select, nullptr);
    // Read before any tap: without a confirm button, a tap can itself finish the choice, and
    // select is not used again after the last one.
    const bool multi = select->confirmButton() != nullptr;
    // The row index is looked up anew at each use, since the shown rows can change as the page
    // reads its table; -1 means not listed.
    const auto at = [select](qint64 id) {
        const QList<SelectStruct>& rows = select->shownRows();
        const auto row = std::find_if(rows.begin(), rows.end(), [id](const SelectStruct& r) { return r.id == id; });
        return row != rows.end() ? int(row - rows.begin()) : -1;
    };
    for (const qint64 id : ids) {
        // A record written a moment ago is listed once the page has read its table again.
        ASSERT_TRUE(QTest::qWaitFor([&at, id] { return at(id) >= 0; })) << id;
        QWidget* tile = select->list()->rowWidget(at(id));
        ASSERT_NE(tile, nullptr) << id;
        QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(tile->width() / 2, 4));
        TestWindow::settle();
    }
    if (multi) {
        QTest::mouseClick(select->confirmButton(), Qt::LeftButton);
        TestWindow::settle();
    }
}

bool PageFixture::dashboardEntriesShown() const
{
    if (!QTest::qWaitFor([this] { return currentPage()->findChild<QWidget*>(QStringLiteral("quickEntries")) != nullptr; }, 10000))
        return false;
    TestWindow::settle();
    return true;
}

QAbstractButton* PageFixture::moduleEntry(const QString& text) const
{
    if (!dashboardEntriesShown())
        return nullptr;
    for (QAbstractButton* entry : currentPage()->findChildren<QAbstractButton*>(QStringLiteral("moduleEntry")))
        if (DialogHelpers::hasText(text, entry))
            return entry;
    return nullptr;
}

void PageFixture::scrollTo(QWidget* page, const QString& text)
{
    // With several equal texts each is scrolled to in turn, so the last one decides the final
    // position. The break leaves only the climb to the nearest scroll area.
    for (MyText* shown : page->findChildren<MyText*>()) {
        if (DialogHelpers::plain(shown->text()) != text)
            continue;
        for (QWidget* up = shown->parentWidget(); up != nullptr; up = up->parentWidget()) {
            if (auto* area = qobject_cast<QScrollArea*>(up)) {
                area->ensureWidgetVisible(shown, 0, 200);
                break;
            }
        }
    }
    TestWindow::settle();
}

QStringList PageFixture::dialogTexts()
{
    return DialogHelpers::openDialog() != nullptr ? DialogHelpers::texts() : QStringList();
}

void PageFixture::closeDialogs()
{
    // The top dialog is asked for again on each pass, so stacked dialogs close from the top down.
    while (MyNavi::navi() != nullptr && MyNavi::navi()->topDialog() != nullptr)
        MyNavi::navi()->closeDialog(MyNavi::navi()->topDialog());
    TestWindow::settle();
}

void PageFixture::staff(const QHash<QString, int>& rights)
{
    Login::setLogAsMarketer(true);
    // Everything is denied first, so a right missing from the map stays denied.
    Access::setAllPermitonsDeny();
    for (auto it = rights.cbegin(); it != rights.cend(); ++it)
        Access::setValue(it.key(), it.value());
}
