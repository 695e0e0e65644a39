/*
 * Exercises the postal label page from three sides: its remembered choices, the way in from an
 * invoice's sheet with printing and saving, and the preview of a long run. Tests insert bare
 * buy_sell rows, open the page for their ids and wait on PrintPreview, because the sheets are
 * drawn after the page opens. Choices travel through preferences under user keys, so a page opened
 * later starts from what an earlier one stored. The printed and saved files go to a temporary
 * directory.
 */
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/DB.h"
#include "data/invoice/Buy_Sell.h"
#include "kit/MyNavi.h"
#include "kit/MyNumberPicker.h"
#include "kit/NaviPages.h"
#include "kit/Waiting.h"
#include "kit/print/PrintJob.h"
#include "kit/print/PrintPreview.h"
#include "pages/invoice/ActivityViewBuySell.h"
#include "pages/print/ActivityShippingLable.h"
#include "pages/print/ShippingLablePrint.h"
#include "support/DialogHelpers.h"
#include "support/FileDialogHelpers.h"
#include "support/PageFixture.h"
#include "support/PrintToFile.h"
#include "support/Screenshots.h"

using H = DialogHelpers;

namespace {

class ActivityShippingLableTest : public PageFixture {
protected:
    ActivityShippingLable* openLabels(const QList<qint64>& ids)
    {
        return open(static_cast<ActivityShippingLable*>(MyNavi::knownPages().shippingLable(ids)));
    }
    // The value -1 stands for the shop's own side: seller -1 makes a sale and buyer -1 a purchase,
    // which decides whether the sheet offers the postal label.
    static qint64 invoice(qint64 buyer, qint64 seller)
    {
        return DB::insert(QStringLiteral("buy_sell"), {{"buyer_id", buyer}, {"seller_id", seller}}, true);
    }
    static bool previewed(QWidget* page, int pages)
    {
        auto* preview = page->findChild<PrintPreview*>();
        // Both counts must match, as knowing the number of pages does not mean they are drawn. The
        // wait keeps the event loop running and gives false after 10 seconds.
        return QTest::qWaitFor([preview, pages] { return preview->pageCount() == pages && preview->drawnPages() == pages; }, 10000);
    }
    static QComboBox* combo(QWidget* page, const char* name) { return page->findChild<QComboBox*>(QString::fromLatin1(name)); }
    static void pick(QComboBox* box, const QVariant& value)
    {
        // Selects by the stored data and not by the caption, which is why the orientation is
        // picked as 1. Data that the box lacks gives index -1 and clears the selection.
        box->setCurrentIndex(box->findData(value));
        TestWindow::settle();
    }
};

} // namespace

TEST_F(ActivityShippingLableTest, ChoicesStartFromTheDefaultsAndOpenAgainAsTheUserLeftThem)
{
    const qint64 id = invoice(0, -1);
    ActivityShippingLable* page = openLabels({id});
    EXPECT_TRUE(H::hasText(QStringLiteral("چاپ برچسب پستی"), page));
    QComboBox* paper = combo(page, "paperSize");
    QComboBox* orientation = combo(page, "orientation");
    auto* margin = page->findChild<MyNumberPicker*>();
    ASSERT_TRUE(paper && orientation && margin);
    EXPECT_EQ(paper->toolTip(), QStringLiteral("سایز کاغذ"));
    QStringList sizes;
    for (int i = 0; i < paper->count(); ++i)
        sizes << paper->itemText(i);
    EXPECT_EQ(sizes, (QStringList{"A4", "A5", "A6"}));
    EXPECT_EQ(paper->currentData().toString(), QStringLiteral("A5"));
    EXPECT_EQ(orientation->currentText(), QStringLiteral("عمودی"));
    EXPECT_EQ(margin->value(), 8);
    EXPECT_EQ(page->look().margin, 8);
    const QStringList buttons = H::buttons(page);
    EXPECT_TRUE(buttons.contains(QStringLiteral("ذخیره PDF")));
    EXPECT_TRUE(buttons.contains(QStringLiteral("چاپ (Ctrl+P) ")));
    EXPECT_FALSE(buttons.contains(QStringLiteral("اشتراک گذاری")));
    ASSERT_TRUE(previewed(page, 1));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("shipping_lable_a5"));

    pick(paper, QStringLiteral("A4"));
    pick(orientation, 1);
    // Two steps of one take the margin from 8 to 10, the figure expected on A6, in the preferences
    // and after reopening.
    margin->increase();
    margin->increase();
    TestWindow::settle();
    EXPECT_TRUE(H::hasText(QStringLiteral("حاشیه: "), page));
    pick(paper, QStringLiteral("A6"));
    EXPECT_FALSE(margin->isVisibleTo(page));
    EXPECT_FALSE(H::hasText(QStringLiteral("حاشیه: "), page));
    EXPECT_EQ(page->look().margin, 10) << "still applied on A6";
    ASSERT_TRUE(previewed(page, 1));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("shipping_lable_a6"));
    // Back to A4, so the size expected in the preferences is the last one picked and not the A6
    // used in between.
    pick(paper, QStringLiteral("A4"));

    PrefStore& prefs = MyPreferences::getPrefrences();
    // Read while the page is still open: a choice is stored when it is made and does not wait for
    // closing.
    EXPECT_EQ(prefs.getString(Login::userKey(ActivityShippingLable::paperSizeKey)), QStringLiteral("A4"));
    EXPECT_EQ(prefs.getInt(Login::userKey(ActivityShippingLable::orientationKey)), 1);
    EXPECT_EQ(prefs.getDouble(Login::userKey(ActivityShippingLable::marginKey)), 10.0);

    // The first page is closed, so the next one is built anew and has to take its values from the
    // preferences.
    window().navi()->closePage(page);
    TestWindow::settle();
    ActivityShippingLable* again = openLabels({id});
    EXPECT_EQ(combo(again, "paperSize")->currentData().toString(), QStringLiteral("A4"));
    EXPECT_EQ(combo(again, "orientation")->currentText(), QStringLiteral("افقی"));
    EXPECT_EQ(again->findChild<MyNumberPicker*>()->value(), 10);
}

TEST_F(ActivityShippingLableTest, ASalesSheetOpensItsLabelAndTheKeysPrintAndSave)
{
    const qint64 id = invoice(0, -1);
    // recordViews maps a table name to a function that builds the page of a record. qobject_cast
    // checks the type at run time, so a page of another class gives null and stops the test here.
    auto* view = qobject_cast<ActivityViewBuySell*>(open(MyNavi::knownPages().recordViews.value(Buy_Sell::TABLE)(id)));
    ASSERT_NE(view, nullptr);
    MyNavi::knownPages().recordMenus.value(QStringLiteral("buy_sell"))(view->invoice().ID, {.context = view});
    TestWindow::settle();
    const QStringList rows = H::texts();
    EXPECT_EQ(rows.indexOf(QStringLiteral("چاپ برچسب پستی")), rows.indexOf(QStringLiteral("حواله انبار")) + 1);
    ASSERT_TRUE(H::tapRow(QStringLiteral("چاپ برچسب پستی")));
    auto* page = top<ActivityShippingLable>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->buySellIds(), QList<qint64>{id});
    closeDialogs();
    ASSERT_TRUE(previewed(page, 1));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("shipping_lable_from_sheet"));

    QTemporaryDir dir;
    // The directory is declared first, so it is destroyed after the printer object that uses a
    // file in it. The printer has to exist before Ctrl+P is sent, and its page count is polled
    // because the key press does not wait for the printed file.
    const PrintToFile printer(dir.filePath(QStringLiteral("printed.pdf")));
    // Keys go to the widget that has the focus, so the shortcut must work from there with no click
    // on the page first.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&printer] { return printer.pageCount() == 1; }, 5000));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QFileDialog* save = FileDialogHelpers::openDialog();
    ASSERT_NE(save, nullptr);
    // fileNameEdit is the name input inside Qt's own file dialog; a native dialog would have no
    // such child to find.
    EXPECT_TRUE(save->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text().startsWith(QStringLiteral("Lable_")));
    ASSERT_TRUE(FileDialogHelpers::choose(dir.filePath(QStringLiteral("l.pdf"))));
    EXPECT_TRUE(QTest::qWaitFor([&dir] { return QFile::exists(dir.filePath(QStringLiteral("l.pdf"))); }, 5000));

    // A purchase has no postal label in its sheet.
    window().navi()->closePage(page);
    TestWindow::settle();
    // The sheet is opened with the sale's view still as its context, so the record is what differs
    // from the first sheet.
    MyNavi::knownPages().recordMenus.value(QStringLiteral("buy_sell"))(invoice(-1, 0), {.context = view});
    TestWindow::settle();
    EXPECT_FALSE(H::texts().contains(QStringLiteral("چاپ برچسب پستی")));
    closeDialogs();
}

TEST_F(ActivityShippingLableTest, ALongRunShowsItsFirstPageWhileTheWholeIsWrittenThenEveryPage)
{
    QList<qint64> ids;
    for (int i = 0; i < 12; ++i)
        ids << invoice(0, -1);
    // The expected count comes from laying out the same ids with a default look, not from a
    // literal. Three pages or more keep page 1 clearly apart from the whole run.
    const int pages = int(PrintJob::make(ShippingLablePrint::getPdf(ids, {})).pages.pages.size());
    ASSERT_GT(pages, 2);
    // Built but not yet opened: the signal must be connected before open() sets the preview going,
    // or the first showing could be missed.
    auto* page = static_cast<ActivityShippingLable*>(MyNavi::knownPages().shippingLable(ids));
    auto* preview = page->findChild<PrintPreview*>();
    ASSERT_NE(preview, nullptr);
    // What each showing of the preview stood at: page 1 alone comes first.
    struct Shown {
        int pageCount;
        bool waiting;
    };
    QList<Shown> shown;
    // Notes the state at the moment of the signal. Read after the wait below, the page count would
    // be the final one for both showings.
    QObject::connect(preview, &PrintPreview::shown, preview, [preview, &shown] {
        shown.append({preview->pageCount(), Waiting::shared().overlay() != nullptr});
    });
    open(page);
    ASSERT_TRUE(QTest::qWaitFor([preview, pages] { return preview->pageCount() == pages; }, 10000));
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.first().pageCount, 0) << "the page count waits for the whole document";
    EXPECT_FALSE(shown.first().waiting) << "the wait overlay goes down with page 1";
    EXPECT_EQ(shown.last().pageCount, pages);
}
