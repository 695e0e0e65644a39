/*
 * Drives bottom sheets and the popup line editor with simulated clicks and keys on a real page
 * stack. The fixture sizes and shows a MyNavi first; whatever opens is then looked up as its top
 * dialog, and the callbacks write into local variables that the checks read. Inner widgets are
 * found by type or by the object name "sheet_row", so the tests depend on both.
 */
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "kit/MyBottomSheet.h"
#include "kit/MyCheckBox.h"
#include "kit/MyEditText.h"
#include "kit/MyEditTextOnPopup.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"

namespace {
class MyBottomSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        navi.resize(400, 600);
        navi.show();
    }
    // A new fixture object is built for each test, so no test inherits dialogs from the stack of
    // another.
    MyNavi navi;
};
}  // namespace

TEST_F(MyBottomSheetTest, RowsRunTheirActionAndOnlyTheActionCloses)
{
    QStringList done;
    MyBottomSheet* sheet = MyBottomSheet::show({
        {.title = QStringLiteral("چاپ"), .onTap = [&] { done << "print"; }},
        {.title = QStringLiteral("حذف"), .onTap = [&] { MyBottomSheet::close(); done << "delete"; }},
        {.title = std::nullopt},
    });
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(navi.topDialog(), sheet);
    // QRect::bottom() is top + height - 1, so a sheet touching the lower edge of the 600 high
    // window gives 599.
    EXPECT_EQ(sheet->geometry().bottom(), navi.height() - 1);

    const QList<QPushButton*> rows = sheet->findChildren<QPushButton*>("sheet_row");
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[2]->findChild<MyText*>()->text(), "");
    QTest::mouseClick(rows[2], Qt::LeftButton);  // no action: nothing happens
    QTest::mouseClick(rows[0], Qt::LeftButton);
    EXPECT_EQ(navi.topDialog(), sheet);
    // This action closes the sheet from within its own click and appends to the list afterwards,
    // so the callback has to stay alive across close().
    QTest::mouseClick(rows[1], Qt::LeftButton);
    EXPECT_EQ(done, QStringList({"print", "delete"}));
    EXPECT_EQ(navi.topDialog(), nullptr);
}

TEST_F(MyBottomSheetTest, CheckBoxRowAndEmptySheet)
{
    bool value = false;
    MyBottomSheet* sheet = MyBottomSheet::show({
        {.title = QStringLiteral("نمایش موجودی"), .checkbox = BottomSheetStruct::CheckBox{.onChanged = [&](bool v) { value = v; }}},
    });
    auto* box = sheet->findChild<MyCheckBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->caption()->text(), "نمایش موجودی");
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_TRUE(value);
    EXPECT_EQ(navi.topDialog(), sheet);
    MyBottomSheet::close();

    MyBottomSheet* empty = MyBottomSheet::show({});
    EXPECT_EQ(navi.topDialog(), empty);
}

TEST_F(MyBottomSheetTest, PopupEditorSavesOrKeepsTheValue)
{
    MyEditTextOnPopup line("12", "<bold>شماره: <//bold>");
    QStringList seen;
    QObject::connect(&line, &MyEditTextOnPopup::valueChanged, [&](const QString& v) { seen << v; });

    line.openEditor();
    auto* editor = navi.topDialog()->findChild<MyEditText*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "12");
    editor->setText("345");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(line.value(), "345");
    // Objects handed to deleteLater() normally wait for the event loop. This delivers those
    // deletions at once, for all receivers because the first argument is null, before the stack is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(navi.topDialog(), nullptr);

    // Closed without saving: the value stays, and the next editor shows it again.
    line.openEditor();
    navi.topDialog()->findChild<MyEditText*>()->setText("999");
    navi.pop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(line.value(), "345");
    line.openEditor();
    EXPECT_EQ(navi.topDialog()->findChild<MyEditText*>()->text(), "345");
    // One entry only: the 999 that was dropped by pop() must not have emitted valueChanged.
    EXPECT_EQ(seen, QStringList({"345"}));
}
