/*
 * Checks the save dialog: which folder it starts in, how it remembers the last one, and how its
 * file list is shown in Persian. FileDialogs::save opens the dialog and returns at once, and the
 * chosen path arrives later through a callback. The tests therefore fetch the open dialog through
 * FileDialogHelpers and act on it as a user would. Temporary folders keep the real home and
 * settings out of the test.
 */
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include "kit/FileDialogs.h"
#include "support/FileDialogHelpers.h"
#include "support/QtPrint.h"
#include "support/Screenshots.h"
#include "support/ScopedEnv.h"
#include "support/TestWindow.h"

namespace {

// A save as the program's savers ask for one; the path chosen lands in `chosen`.
QFileDialog* askToSave(TestWindow& window, QString& chosen)
{
    // The callback writes into the caller's string after this function has returned, so that
    // string must outlive the dialog.
    FileDialogs::save(window.window(), {.fileName = QStringLiteral("sale.pdf")},
                      [&chosen](const QString& path) { chosen = path; });
    return FileDialogHelpers::openDialog();
}

// The texts of the dialog's file list, row by row, once it has read its folder.
QList<QStringList> listed(QFileDialog* dialog, int rows)
{
    // The detail list is an inner widget of Qt's own file dialog and is found by its object name.
    // A native dialog would have no such child.
    auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    EXPECT_NE(view, nullptr);
    if (view == nullptr)
        return {};
    const QAbstractItemModel* model = view->model();
    // Qt reads the folder in the background, so the rows arrive some time after the dialog opens.
    // The wait ends when the expected number is there or after five seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return model->rowCount(view->rootIndex()) == rows; }, 5000));
    QList<QStringList> texts;
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(view->rootIndex()); ++column)
            cells << model->index(row, column, view->rootIndex()).data().toString();
        texts << cells;
    }
    return texts;
}

} // namespace

TEST(FileDialogs, ASaveStartsInTheDocumentsFolderThenWhereTheLastFileWasSaved)
{
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Documents")));
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("out")));
    // Both variables have to be set before the first dialog is asked for, since the Documents
    // folder and the stored settings are found through them. The scoped objects are destroyed
    // before the temporary folder they point to.
    const ScopedEnv homeFolder("HOME", home.path().toUtf8());
    const ScopedEnv config("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toUtf8());
    TestWindow window;
    QString chosen;

    QFileDialog* first = askToSave(window, chosen);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->directory().absolutePath(), home.filePath(QStringLiteral("Documents")));
    // Saving into "out" is what makes this folder the start of the second dialog.
    ASSERT_TRUE(FileDialogHelpers::choose(home.filePath(QStringLiteral("out/first.pdf"))));
    EXPECT_EQ(chosen, home.filePath(QStringLiteral("out/first.pdf")));

    QFileDialog* second = askToSave(window, chosen);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->directory().absolutePath(), home.filePath(QStringLiteral("out")));
    // A cancelled dialog leaves the last folder as it was.
    ASSERT_TRUE(FileDialogHelpers::cancel());
    EXPECT_EQ(FileDialogs::saveFolder(), home.filePath(QStringLiteral("out")));
}

TEST(FileDialogs, TheFileListGivesSizesTimesAndFoldersInPersian)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("old")));
    QFile file(folder.filePath(QStringLiteral("list.xlsx")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 3000 bytes divided by 1024 give 2.93 after rounding, which is the size expected in the list
    // in Persian digits.
    file.write(QByteArray(3000, 'x'));
    file.close();
    TestWindow window;
    FileDialogs::save(window.window(), {.directory = folder.path()}, [](const QString&) {});
    QFileDialog* dialog = FileDialogHelpers::openDialog();
    ASSERT_NE(dialog, nullptr);
    // The columns for size, type and time are shown only in the detail view.
    dialog->setViewMode(QFileDialog::Detail);

    QList<QStringList> rows = listed(dialog, 2);
    ASSERT_EQ(rows.size(), 2);
    // Each row: name, size, type, time.
    std::sort(rows.begin(), rows.end());
    // After sorting, "list.xlsx" comes before "old". The type cell of the file is compared with
    // itself and so may hold any text, while the folder must have an empty size and the Persian
    // word for folder.
    EXPECT_EQ(rows[0].mid(0, 3), (QStringList{QStringLiteral("list.xlsx"), QStringLiteral("۲٫۹۳ کیلوبایت"), rows[0].value(2)}));
    EXPECT_EQ(rows[1].mid(0, 3), (QStringList{QStringLiteral("old"), QString(), QStringLiteral("پوشه")}));
    // A day of one or two digits, a Persian month name, a four-digit year and a time such as
    // ۰۹:۰۵, all in Persian digits. The anchors rule out any extra text.
    const QRegularExpression jalali(QStringLiteral("^[۰-۹]{1,2} (فروردین|اردیبهشت|خرداد|تیر|مرداد|شهریور|مهر|آبان|آذر|دی|بهمن|اسفند) [۰-۹]{4} [۰-۹]{2}:[۰-۹]{2}$"));
    for (const QStringList& row : rows)
        EXPECT_TRUE(jalali.match(row.value(3)).hasMatch()) << row.value(3).toStdString();
    Screenshots::save(dialog, QStringLiteral("file_dialog_list"));
    // Closes the dialog while the window and the folder it shows still exist.
    dialog->reject();
}
