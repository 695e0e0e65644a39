/*
 * Drives the print pages through their real save buttons and file dialogs. One test saves a PDF
 * from each kind of page and checks that the text extracted from it still contains the words as
 * typed; the other stops at the dialog and checks the suggested name and the captions. Both wait
 * in previewed() before pressing a button. The cases share one sale, one payment and one temporary
 * folder, and every page is closed before the next one opens.
 */
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/DB.h"
#include "kit/MyNavi.h"
#include "kit/NaviPages.h"
#include "kit/print/PrintPreview.h"
#include "pages/print/ActivityChapResid.h"
#include "pages/print/ActivityInvoiceA4.h"
#include "pages/print/InvoicePrintModel.h"
#include "support/DialogHelpers.h"
#include "support/FileDialogHelpers.h"
#include "support/InvoiceSeed.h"
#include "support/MoneySeed.h"
#include "support/PageFixture.h"
#include "support/PdfToText.h"
#include "support/QtPrint.h"

using H = DialogHelpers;

namespace {

// Contextual shapes (the long initial peh and yeh, the final farsi yeh) and plain ones.
const QString kCustomer = QStringLiteral("علی رضایی پیرپور");

class SavedFilesTest : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        DB::insert("person", {{"person_id", InvoiceSeed::kCustomer}, {"name", kCustomer}}, true);
        sale_ = InvoiceSeed::sale({{"invoice_number", 4}});
        InvoiceSeed::line(sale_, {{"invoice_row_id", 1}, {"name", "شامپو"}, {"output", 2}, {"fee", "500"}, {"price", "500"}});
        InvoiceSeed::payment(sale_, "300", {{"payer_id", InvoiceSeed::kCustomer}, {"receiver_id", -1}, {"fund_acc_id", 1}});
        payment_ = MoneySeed::pay({.payer = InvoiceSeed::kCustomer, .receiver = -1, .amount = 90});
    }
    // Has to run before the page is created, so that the page finds the size already stored.
    static void paper(const char* size)
    {
        MyPreferences::getPrefrences().setString(Login::userKey(InvoicePrintModel::paperSizeKey), QString::fromLatin1(size));
    }
    // The page's document read and its preview drawn.
    static bool previewed(QWidget* page)
    {
        // Only the invoice page has a model to wait for. For the other pages the cast gives null,
        // the first wait is skipped and the drawn preview alone decides.
        auto* invoice = qobject_cast<ActivityInvoiceA4*>(page);
        auto* preview = page->findChild<PrintPreview*>();
        return (invoice == nullptr || QTest::qWaitFor([invoice] { return invoice->model()->ready().isFinished(); }, 10000))
            && preview != nullptr && QTest::qWaitFor([preview] { return preview->drawnPages() > 0; }, 10000);
    }
    // Saves the page's document through its button and the save dialog; its extracted text.
    QString savedText(QWidget* page)
    {
        // A gtest ASSERT cannot be used in a function that returns a value, so each failed step
        // returns an empty string instead. The caller's search for the expected words then fails.
        if (!previewed(page) || !H::press(QStringLiteral("ذخیره PDF"), page))
            return {};
        const QString path = dir_.filePath(QStringLiteral("saved.pdf"));
        // All cases save to the same path. A file left by the case before would satisfy the wait
        // for existence at once, and its old text would be read as the new result.
        QFile::remove(path);
        if (FileDialogHelpers::openDialog() == nullptr || !FileDialogHelpers::choose(path)
            || !QTest::qWaitFor([&path] { return QFile::exists(path); }, 10000))
            return {};
        return PdfToText::of(path);
    }
    // Deletes the folder and the saved file when the fixture is destroyed.
    QTemporaryDir dir_;
    qint64 sale_ = 0;
    qint64 payment_ = 0;
};

} // namespace

TEST_F(SavedFilesTest, EachPrintPagesSavedPdfReadsBackAsTyped)
{
    const struct {
        const char* kind;
        // A builder and not a finished page, because each page must be created inside the loop.
        // Otherwise the 8cm setting of the roll case would be written before the A4 invoice had
        // been opened and saved.
        std::function<QWidget*()> page;
        QStringList texts;
    } cases[] = {
        {"invoice",
         [this] {
             paper("A4");
             return new ActivityInvoiceA4({.buySellId = sale_});
         },
         {kCustomer, QStringLiteral("پرداخت"), QStringLiteral("شامپو")}},
        {"roll",
         [this] {
             paper("8cm");
             return new ActivityInvoiceA4({.buySellId = sale_});
         },
         {kCustomer, QStringLiteral("پرداخت"), QStringLiteral("شامپو")}},
        {"receipt", [this] { return new ActivityChapResid(payment_, 0, 0); }, {kCustomer, QStringLiteral("پرداخت کننده")}},
        {"label", [this] { return MyNavi::knownPages().shippingLable({sale_}); }, {kCustomer, QStringLiteral("گیرنده")}},
    };
    for (const auto& c : cases) {
        QWidget* page = open(c.page());
        const QString text = savedText(page);
        // Continues after a missing word, so one run lists all that were lost, together with the
        // text that was extracted.
        for (const QString& expected : c.texts)
            EXPECT_TRUE(text.contains(expected)) << c.kind << ": " << expected.toStdString() << " in " << text.toStdString();
        window().navi()->closePage(page);
        TestWindow::settle();
    }
}

TEST_F(SavedFilesTest, SaveDialogsSpeakPersianAndSuggestTheKindTheNumberAndTheExtension)
{
    paper("A4");
    // An underscore, eight digits, an underscore and six digits: _14030202_093000 would fit. The
    // digits themselves are left open because they change from run to run.
    const QString stamp = QStringLiteral("_\\d{8}_\\d{6}");
    // An invoice file is named after the customer, the kind and the invoice number 4 from SetUp,
    // with underscores for the spaces in the name. The PDF name goes on with a stamp, while the
    // JPG name ends at the number. Receipts and labels have a fixed word in place of the customer
    // and number.
    const struct {
        const char* kind;
        std::function<QWidget*()> page;
        QString button;
        QString name;    // a pattern
    } cases[] = {
        {"invoice pdf", [this] { return new ActivityInvoiceA4({.buySellId = sale_}); }, QStringLiteral("ذخیره PDF"),
         QStringLiteral("علی_رضایی_پیرپور_فاکتور_فروش_4") + stamp + QStringLiteral("\\.pdf")},
        {"invoice jpg", [this] { return new ActivityInvoiceA4({.buySellId = sale_}); }, QStringLiteral("ذخیره JPG"),
         QStringLiteral("علی_رضایی_پیرپور_فاکتور_فروش_4\\.jpg")},
        {"receipt pdf", [this] { return new ActivityChapResid(payment_, 0, 0); }, QStringLiteral("ذخیره PDF"),
         QStringLiteral("Receipt") + stamp + QStringLiteral("\\.pdf")},
        {"label pdf", [this] { return MyNavi::knownPages().shippingLable({sale_}); }, QStringLiteral("ذخیره PDF"),
         QStringLiteral("Lable") + stamp + QStringLiteral("\\.pdf")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        QWidget* page = open(c.page());
        ASSERT_TRUE(previewed(page));
        ASSERT_TRUE(H::press(c.button, page));
        QFileDialog* dialog = FileDialogHelpers::openDialog();
        ASSERT_NE(dialog, nullptr);
        // This is the object name inside Qt's own dialog widget. A native system dialog has no
        // such child, so the test depends on the Qt one being shown.
        const QString name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        // Anchoring makes the pattern cover the whole name, so a doubled extension or a stray
        // prefix fails too.
        EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(c.name)).match(name).hasMatch()) << name.toStdString();
        // Qt's own captions in Persian, laid out right to left.
        EXPECT_TRUE(dialog->isRightToLeft());
        for (const char* label : {"fileNameLabel", "fileTypeLabel", "lookInLabel"}) {
            const QString caption = dialog->findChild<QLabel*>(QString::fromLatin1(label))->text();
            // Both halves are needed: a caption without Persian letters fails the first, and one
            // that mixes in an English word fails the second.
            EXPECT_TRUE(caption.contains(QRegularExpression(QStringLiteral("\\p{Arabic}"))) && !caption.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
                << label << ": " << caption.toStdString();
        }
        // The dialog is dismissed before its page is closed, so the next case starts with no
        // dialog left open.
        ASSERT_TRUE(FileDialogHelpers::cancel());
        window().navi()->closePage(page);
        TestWindow::settle();
    }
}
