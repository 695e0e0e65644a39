/*
 * Drives the receipt printing page for payments and cheques: whose receipt it is, which paper
 * settings it keeps and what its keys do. Payments come from MoneySeed, and the page is opened
 * either through the payment's own menu or directly with an id. When both sides of a payment are
 * persons the page asks whose receipt to print; otherwise it draws at once. Paper size,
 * orientation and margin are stored as preferences of the logged-in user, so a later page starts
 * with them.
 */
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/DB.h"
#include "data/person/Pay_Recive.h"
#include "kit/MyNavi.h"
#include "kit/MyNumberPicker.h"
#include "kit/NotchedBottomBar.h"
#include "kit/print/PrintPreview.h"
#include "pages/print/ActivityChapResid.h"
#include "support/DialogHelpers.h"
#include "support/FileDialogHelpers.h"
#include "support/MoneySeed.h"
#include "support/PageFixture.h"
#include "support/PrintToFile.h"
#include "support/QtPrint.h"
#include "support/Screenshots.h"

using H = DialogHelpers;

namespace {

const QString kQuestion = QStringLiteral("چاپ رسید برای: ");

class ActivityChapResidTest : public PageFixture {
protected:
    // The base SetUp has to run before the two persons are seeded, and their ids are then used as
    // payer and receiver.
    void SetUp() override
    {
        PageFixture::SetUp();
        ali = MoneySeed::person(QStringLiteral("علی"));
        sara = MoneySeed::person(QStringLiteral("سارا"));
    }
    // The receipt page opened from the payment's row menu.
    ActivityChapResid* openFromMenu(qint64 payReciveId)
    {
        Pay_Recive::view(payReciveId);
        TestWindow::settle();
        auto* bar = currentPage()->findChild<NotchedBottomBar*>();
        EXPECT_NE(bar, nullptr);
        QTest::mouseClick(bar->moreButton(), Qt::LeftButton);
        TestWindow::settle();
        EXPECT_TRUE(H::tapRow(QStringLiteral("چاپ رسید")));
        TestWindow::settle();
        return top<ActivityChapResid>();
    }
    static PrintPreview* preview(QWidget* page) { return page->findChild<PrintPreview*>(); }
    static bool previewed(QWidget* page)
    {
        // A page count of 1 is not enough; the page must also have been drawn, or a screenshot
        // could catch an empty preview.
        return QTest::qWaitFor([page] { return preview(page)->pageCount() == 1 && preview(page)->drawnPages() == 1; }, 5000);
    }
    qint64 ali = 0;
    qint64 sara = 0;
};

} // namespace

TEST_F(ActivityChapResidTest, BetweenTwoPersonsTheReceiptWaitsForTheUserToChooseWhose)
{
    const qint64 between = MoneySeed::pay({.payer = ali, .receiver = sara, .amount = 90});
    ActivityChapResid* page = openFromMenu(between);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(H::hasText(QStringLiteral("چاپ رسید پرداخت"), page));
    EXPECT_EQ(dialogTexts(), (QStringList{kQuestion, QStringLiteral("علی"), QStringLiteral("سارا")}));
    // The preview is drawn while the question is still open, so the page doesn't hold back its
    // first drawing for the answer.
    ASSERT_TRUE(previewed(page));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("receipt_question"));

    // Dismissed, it is asked again at the next rebuild, once however many rebuilds come.
    H::pressEscape();
    EXPECT_EQ(H::openDialogCount(), 0);
    auto* paper = page->findChild<QComboBox*>(QStringLiteral("paperSize"));
    // Two size changes come before settle(), so two rebuilds are asked for in one go. Exactly one
    // dialog must be open afterwards.
    paper->setCurrentIndex(paper->findData(QStringLiteral("A5")));
    paper->setCurrentIndex(paper->findData(QStringLiteral("A6")));
    TestWindow::settle();
    EXPECT_EQ(H::openDialogCount(), 1);
    EXPECT_EQ(dialogTexts().value(0), kQuestion);

    ASSERT_TRUE(H::tapRow(QStringLiteral("سارا")));
    EXPECT_EQ(H::openDialogCount(), 0);
    ASSERT_TRUE(previewed(page));
    // Once answered, the choice lasts as long as the page: drawing again must not bring the
    // question back.
    page->draw();
    TestWindow::settle();
    EXPECT_EQ(H::openDialogCount(), 0);
    Screenshots::saveAtSizes(window().window(), QStringLiteral("receipt_preview"));
}

TEST_F(ActivityChapResidTest, PaperChoicesAreTheUsersOwnAndShapeTheBar)
{
    // Receiver -1 with a fund leaves one person in the payment, so there is nobody to choose
    // between and no question is asked.
    const qint64 receipt = MoneySeed::pay({.payer = ali, .receiver = -1, .fund = 1, .amount = 1500});
    ActivityChapResid* page = openFromMenu(receipt);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(H::openDialogCount(), 0);
    ASSERT_TRUE(previewed(page));
    auto* paper = page->findChild<QComboBox*>(QStringLiteral("paperSize"));
    auto* margin = page->findChild<MyNumberPicker*>();
    ASSERT_NE(paper, nullptr);
    ASSERT_NE(margin, nullptr);
    QStringList captions;
    for (int i = 0; i < paper->count(); ++i)
        captions << paper->itemText(i);
    EXPECT_EQ(captions, (QStringList{"A4", "A5", "A6", "پرینتر 8 سانتی", "پرینتر 5 سانتی"}));
    // The item's data, not its caption, is what gets compared and stored: the caption "پرینتر 8
    // سانتی" stands for "8cm".
    EXPECT_EQ(paper->currentData().toString(), QStringLiteral("A4"));
    EXPECT_EQ(paper->toolTip(), QStringLiteral("سایز کاغذ"));
    EXPECT_TRUE(H::hasText(QStringLiteral("حاشیه: "), page));
    const QStringList buttons = H::buttons(page);
    for (const QString& caption : {QStringLiteral("افقی"), QStringLiteral("عمودی"), QStringLiteral("اشتراک گذاری"),
                                   QStringLiteral("ذخیره PDF"), QStringLiteral("چاپ (Ctrl+P) ")})
        EXPECT_TRUE(buttons.contains(caption)) << caption.toStdString();

    margin->increase();
    ASSERT_TRUE(H::press(QStringLiteral("عمودی"), page));
    paper->setCurrentIndex(paper->findData(QStringLiteral("8cm")));
    TestWindow::settle();
    // The margin controls disappear on roll paper. isVisibleTo(page) asks about the picker
    // relative to the page, so the answer doesn't depend on whether the window itself is showing.
    EXPECT_FALSE(margin->isVisibleTo(page));
    EXPECT_FALSE(H::hasText(QStringLiteral("حاشیه: "), page));
    ASSERT_TRUE(previewed(page));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("receipt_roll"));

    PrefStore& prefs = MyPreferences::getPrefrences();
    // The margin raised earlier is still stored as 1.0 although its picker is now hidden, and
    // portrait is stored as 2.
    EXPECT_EQ(prefs.getString(Login::userKey(ActivityChapResid::paperSizeKey)), QStringLiteral("8cm"));
    EXPECT_EQ(prefs.getInt(Login::userKey(ActivityChapResid::orientationKey)), 2);
    EXPECT_EQ(prefs.getDouble(Login::userKey(ActivityChapResid::marginKey)), 1.0);

    // The next page opens with them.
    window().navi()->closePage(page);
    // This page is built directly with the payment's id and no menu, so its size and margin can
    // only come from the stored preferences.
    ActivityChapResid* again = open(new ActivityChapResid(receipt, 0, 0));
    ASSERT_NE(again->findChild<QComboBox*>(QStringLiteral("paperSize")), nullptr);
    EXPECT_EQ(again->findChild<QComboBox*>(QStringLiteral("paperSize"))->currentData().toString(), QStringLiteral("8cm"));
    ASSERT_NE(again->findChild<MyNumberPicker*>(), nullptr);
    EXPECT_EQ(again->findChild<MyNumberPicker*>()->value(), 1);
}

TEST_F(ActivityChapResidTest, KeysPrintAndSaveAsSoonAsThePageShows)
{
    const qint64 id = DB::insert(QStringLiteral("cheque"), {{"payer_id", ali}, {"receiver_id", -1}, {"amount", 1200}}, true);
    // The directory is declared before the printer, so it is destroyed after it and outlives the
    // file printed into it.
    QTemporaryDir dir;
    const PrintToFile printer(dir.filePath(QStringLiteral("printed.pdf")));
    ActivityChapResid* page = open(new ActivityChapResid(0, 0, id));
    EXPECT_TRUE(H::hasText(QStringLiteral("چاپ رسید چک"), page));
    ASSERT_TRUE(previewed(page));

    // The key goes to whichever widget has the focus, without a click beforehand, so the page has
    // to take the focus itself when it opens.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
    // Printing and saving both finish after the key press returns, so the resulting files are
    // waited for, up to 5 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&printer] { return printer.pageCount() == 1; }, 5000));
    EXPECT_EQ(printer.jobs(), QStringList{QStringLiteral("Document")});

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QFileDialog* save = FileDialogHelpers::openDialog();
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text().startsWith(QStringLiteral("Receipt_")));
    ASSERT_TRUE(FileDialogHelpers::choose(dir.filePath(QStringLiteral("r.pdf"))));
    EXPECT_TRUE(QTest::qWaitFor([&dir] { return QFile::exists(dir.filePath(QStringLiteral("r.pdf"))); }, 5000));
}
