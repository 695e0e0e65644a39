#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

#include "kit/FileDropArea.h"
#include "kit/MyBtn.h"
#include "kit/MyNavi.h"
#include "pages/excel/ExcelImportPage.h"
#include "support/PageFixture.h"
#include "support/DialogHelpers.h"
#include "support/FileDialogHelpers.h"
#include "support/TestWindow.h"

// Drives an import page as a user would: picks or drops files, removes rows and saves.
namespace ImportDriver {

// Opens the page through its role on the page stack.
template <typename Page>
Page* open(const std::function<QWidget*()>& role)
{
    EXPECT_TRUE(bool(role));
    auto* page = qobject_cast<Page*>(role());
    MyNavi::navi()->push(page);
    TestWindow::settle();
    return page;
}

inline bool idle()
{
    return QTest::qWaitFor([] { return !DialogHelpers::texts().contains(ExcelImportPage::readingText())
                                       && DialogHelpers::openDialog() == nullptr; }, 10000);
}

// The file button, then the path typed into the open dialog; waits for the reading.
inline void pick(ExcelImportPage* page, const QString& path)
{
    auto* button = page->findChild<MyBtn*>(QStringLiteral("chooseFile"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(FileDialogHelpers::choose(path));
    (void)QTest::qWaitFor([page] { return !page->filePath().isEmpty() || DialogHelpers::openDialog() != nullptr; }, 10000);
    TestWindow::settle();
}

// Files dropped together on the file-choice area.
inline void drop(ExcelImportPage* page, const QStringList& paths)
{
    auto* area = page->findChild<FileDropArea*>();
    ASSERT_NE(area, nullptr);
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.append(QUrl::fromLocalFile(path));
    data.setUrls(urls);
    const QPoint middle = area->rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(area, &enter);
    QDropEvent dropped(middle, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(area, &dropped);
    (void)QTest::qWaitFor([page] { return !page->filePath().isEmpty() || DialogHelpers::openDialog() != nullptr; }, 10000);
    TestWindow::settle();
}

// The circular save button; waits for the save to end (its message).
inline void save(ExcelImportPage* page)
{
    auto* button = page->findChild<QAbstractButton*>(QStringLiteral("circularButton"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([] { return DialogHelpers::openDialog() != nullptr
                                            && !DialogHelpers::texts().contains(QStringLiteral("درحال ذخیره اطلاعات ...")); },
                                20000));
    TestWindow::settle();
}

// The delete button of a preview row, then "بله".
inline void removeRow(ExcelImportPage* page, int row)
{
    QList<QAbstractButton*> removes;
    for (QAbstractButton* button : page->findChildren<QAbstractButton*>(QStringLiteral("removeRow"))) {
        if (button->isVisible())
            removes.append(button);
    }
    std::sort(removes.begin(), removes.end(), [page](QWidget* a, QWidget* b) {
        return a->mapTo(page, QPoint()).y() < b->mapTo(page, QPoint()).y();
    });
    ASSERT_LT(row, removes.size());
    QTest::mouseClick(removes.at(row), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("آیا برای حذف مطمئن هستید؟")));
    ASSERT_TRUE(DialogHelpers::press(QStringLiteral("بله")));
}

// The message on top, closed with its button; empty when none is open.
inline QString takeMessage()
{
    return DialogHelpers::takeMessage();
}

} // namespace ImportDriver

// A logged-in account with a window, and a folder for the test's workbooks.
class ImportPageTest : public PageFixture {
protected:
    QTemporaryDir dir_;
};
