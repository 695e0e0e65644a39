/*
 * Opens the invoice print page on seeded sales, back invoices and pre-invoices and checks what it
 * shows, stores and prints. InvoicePrintArgs says which document to load, and openPrint() waits
 * for the model's ready() before a test looks at the result. Choices made in the option row and
 * the display dialog are read back from the stored preferences and settings. For quick printing, a
 * test PrintService answers in place of the dialog and writes a PDF; TearDown() takes it out
 * again. The last test goes through places that open the page and compares the arguments they hand
 * over.
 */
#include <QComboBox>
#include <QPrinter>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/DB.h"
#include "data/Settings.h"
#include "data/Tables.h"
#include "data/invoice/Buy_Sell.h"
#include "kit/MyCheckBox.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "kit/NaviPages.h"
#include "kit/print/PrintPreview.h"
#include "kit/print/PrintService.h"
#include "pages/invoice/ActivityAddOrEditPreInvoice.h"
#include "pages/invoice/ActivityPreInvoiceList.h"
#include "pages/invoice/ActivityViewBuySell.h"
#include "pages/print/ActivityInvoiceA4.h"
#include "pages/print/InvoicePrintModel.h"
#include "support/DialogHelpers.h"
#include "support/InvoiceSeed.h"
#include "support/PageFixture.h"
#include "support/Screenshots.h"

using H = DialogHelpers;
using InvoiceSeed::kCustomer;
using InvoiceSeed::kSupplier;

namespace {

// Answers the print dialog at once into a PDF file, noting whether the page that asked had
// its document loaded by then.
class LoadedWhenAsked : public PrintService {
public:
    // The counter and the flag are references to the test's own variables, which therefore have to
    // outlive each ask.
    LoadedWhenAsked(QString path, int& asks, bool& loaded) : path_(std::move(path)), asks_(asks), loaded_(loaded) {}

    void ask(const std::shared_ptr<QPrinter>& printer, const PrintServiceJob&, QWidget*, std::function<void()> accepted) override
    {
        // The state is noted before accepted() runs, since the page may close once printing goes
        // ahead. `loaded_` asks for a finished load and exactly three document rows, and it holds
        // the state at the latest ask.
        ++asks_;
        auto* page = qobject_cast<ActivityInvoiceA4*>(MyNavi::navi()->currentPage());
        loaded_ = page != nullptr && page->model()->ready().isFinished() && page->model()->document.rows.size() == 3;
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path_);
        accepted();
    }

private:
    QString path_;
    int& asks_;
    bool& loaded_;
};

class ActivityInvoiceA4Test : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        // The colon, the space and the dot matter to the file name test, where each becomes an
        // underscore.
        DB::insert("person", {{"person_id", kCustomer}, {"name", "Star: Co."}}, true);
        DB::insert("person", {{"person_id", kSupplier}, {"name", "تامین کننده"}}, true);
    }
    void TearDown() override
    {
        // The installed service refers to variables of the finished test, so it must be gone
        // before another test prints.
        PrintService::install(nullptr);
        PageFixture::TearDown();
    }

    // A sale of one line of two at 500 with a payment of 300.
    static qint64 sale()
    {
        // The time after the dash and the payment both matter to the display test: it expects the
        // time to be cut off and the payment details to appear.
        const qint64 id = InvoiceSeed::sale({{"date_time", "1403/02/02 - 10:00:00"}, {"invoice_number", 4}});
        InvoiceSeed::line(id, {{"invoice_row_id", 1}, {"name", "نان"}, {"output", 2}, {"fee", "500"}, {"price", "500"}});
        InvoiceSeed::payment(id, "300", {{"payer_id", kCustomer}, {"receiver_id", -1}, {"fund_acc_id", 1}});
        return id;
    }
    static qint64 preInvoice()
    {
        return DB::insert("pre_invoice", {{"person_id", kCustomer}, {"content", "[]"}, {"date_time", "1403/02/02 - 10:00:00"}},
                          true);
    }

    ActivityInvoiceA4* openPrint(const InvoicePrintArgs& args)
    {
        auto* page = open(new ActivityInvoiceA4(args));
        // Loading gets five seconds. A timeout is recorded but does not stop the test, so checks
        // on the document may fail after it.
        EXPECT_TRUE(QTest::qWaitFor([page] { return page->model()->ready().isFinished(); }, 5000));
        TestWindow::settle();
        return page;
    }
    // Gives null for a missing control and for a hidden one alike. isVisibleTo() asks whether the
    // control would show if the page did, so the answer does not depend on the window being on
    // screen.
    template <typename Control>
    static Control* shown(QWidget* page, const QString& name)
    {
        auto* control = page->findChild<Control*>(name);
        return control != nullptr && control->isVisibleTo(page) ? control : nullptr;
    }
    static void choose(QWidget* page, const QString& name, const QVariant& value)
    {
        auto* box = page->findChild<QComboBox*>(name);
        ASSERT_NE(box, nullptr) << name.toStdString();
        // Picks by the item's data, not its caption. A value the box lacks gives index -1, which
        // leaves no item chosen.
        box->setCurrentIndex(box->findData(value));
        TestWindow::settle();
    }
    // Opens the dialog and leaves it open. The boxes belong to it, so they must be used before
    // closeDialogs(). If no dialog came up, the list is empty.
    static QList<MyCheckBox*> displayBoxes(QWidget* page)
    {
        EXPECT_TRUE(H::press(QStringLiteral("تنظیمات نمایش"), page));
        TestWindow::settle();
        return H::openDialog() != nullptr ? H::openDialog()->findChildren<MyCheckBox*>() : QList<MyCheckBox*>{};
    }
    static QStringList captions(const QList<MyCheckBox*>& boxes)
    {
        QStringList texts;
        for (MyCheckBox* box : boxes)
            texts << box->caption()->text();
        return texts;
    }
    // An unset key gives an empty optional, which equals no number, so a comparison with a number
    // also proves that the key was written.
    static std::optional<qint64> pref(const QString& key) { return MyPreferences::getPrefrences().getInt(Login::userKey(key)); }
};

} // namespace

TEST_F(ActivityInvoiceA4Test, OptionRowFollowsThePaperAndTheThemeAndIsTheUsersOwn)
{
    ActivityInvoiceA4* page = openPrint({.buySellId = sale()});
    EXPECT_TRUE(H::hasText(QStringLiteral("چاپ فاکتور"), page));
    auto* paper = shown<QComboBox>(page, QStringLiteral("paperSize"));
    ASSERT_NE(paper, nullptr);
    QStringList papers;
    for (int i = 0; i < paper->count(); ++i)
        papers << paper->itemText(i);
    EXPECT_EQ(papers, (QStringList{"A4", "A5", "پرینتر 8 سانتی", "پرینتر 5 سانتی"}));
    // Defaults: A4, landscape, the first theme, a margin of 8.
    EXPECT_EQ(paper->currentData(), QStringLiteral("A4"));
    ASSERT_NE(shown<QComboBox>(page, QStringLiteral("margin")), nullptr);
    EXPECT_EQ(shown<QComboBox>(page, QStringLiteral("margin"))->count(), 40);
    EXPECT_EQ(shown<QComboBox>(page, QStringLiteral("margin"))->currentData(), 8);
    EXPECT_EQ(shown<QComboBox>(page, QStringLiteral("orientation"))->currentData(), 1);
    EXPECT_EQ(shown<QComboBox>(page, QStringLiteral("theme"))->currentData(), 0);
    EXPECT_EQ(shown<QToolButton>(page, QStringLiteral("themeColor1")), nullptr);
    const QStringList buttons = H::buttons(page);
    // Compares from the display settings button on, so buttons placed before it on the page do not
    // matter.
    EXPECT_EQ(buttons.mid(buttons.indexOf(QStringLiteral("تنظیمات نمایش"))),
              (QStringList{"تنظیمات نمایش", "تنظیمات فاکتور", "اشتراک گذاری", "ذخیره JPG", "ذخیره PDF", "چاپ (Ctrl+P) "}));
    EXPECT_TRUE(QTest::qWaitFor([page] { return page->findChild<PrintPreview*>()->pageCount() == 1; }, 5000));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("invoice_print_a4"));

    // The second theme shows its two colours; a pick stores the colour under that theme's key.
    choose(page, QStringLiteral("theme"), 1);
    choose(page, QStringLiteral("margin"), 12);
    choose(page, QStringLiteral("orientation"), 2);
    EXPECT_EQ(page->model()->options.themeColor1, QColor::fromRgb(3719107));
    auto* swatch = shown<QToolButton>(page, QStringLiteral("themeColor1"));
    ASSERT_NE(swatch, nullptr);
    EXPECT_NE(shown<QToolButton>(page, QStringLiteral("themeColor2")), nullptr);
    Screenshots::saveAtSizes(window().window(), QStringLiteral("invoice_print_theme"));
    QTest::mouseClick(swatch, Qt::LeftButton);
    TestWindow::settle();
    ASSERT_TRUE(H::press(QStringLiteral("انتخاب رنگ")));
    TestWindow::settle();
    // The colour is accepted as the dialog offers it, so the theme's default is what gets stored.
    // rgba() carries the full alpha: 255 * 2^24 + 3719107 = 4281909187, which is too large for a
    // signed 32-bit integer, hence the qint64.
    EXPECT_EQ(Settings::getInt(QStringLiteral("invoice_theme_color_1_1"), 0), qint64(QColor::fromRgb(3719107).rgba()));
    // The second colour was not picked, so it gets no key of its own.
    EXPECT_FALSE(Settings::has(QStringLiteral("invoice_theme_color_1_2")));

    // A roll keeps only the paper choice.
    choose(page, QStringLiteral("paperSize"), QStringLiteral("8cm"));
    for (const char* name : {"margin", "orientation", "theme"})
        EXPECT_EQ(shown<QComboBox>(page, QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(shown<QToolButton>(page, QStringLiteral("themeColor1")), nullptr);
    EXPECT_FALSE(H::hasText(QStringLiteral("حاشیه: "), page));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("invoice_print_roll"));

    // The roll hides the margin, orientation and theme controls but leaves their stored values as
    // chosen before: 12, 2 and 1.
    EXPECT_EQ(MyPreferences::getPrefrences().getString(Login::userKey(InvoicePrintModel::paperSizeKey)), QStringLiteral("8cm"));
    EXPECT_EQ(pref(InvoicePrintModel::orientationKey), 2);
    EXPECT_EQ(pref(InvoicePrintModel::themeKey), 1);
    EXPECT_EQ(MyPreferences::getPrefrences().getDouble(Login::userKey(InvoicePrintModel::marginKey)), 12.0);
}

TEST_F(ActivityInvoiceA4Test, EachDisplayBoxWritesItsKeyAndDoesItsFollowUp)
{
    struct Case {
        const char* caption;
        const char* key;
        bool reloads;  // the document or its parties are read again; else only drawn again
    };
    // Kept in the order of the dialog, since box i is checked against case i.
    const QList<Case> cases{
        {"درج تصویر کالا در فاکتور", "show_product_image", false},
        {"درج کد کالا در فاکتور", "show_product_code", false},
        {"درج شرح کالا در فاکتور", "show_product_info", false},
        {"حذف ستون تخفیف در صورتی که تخفیف صفر باشد", "hide_off", false},
        {"اگر فاکتور رسمی نباشد، شناسه ملی، کد اقتصادی و کد پستی درج نشود.", "hide_melli_not_rasmi", false},
        {"درج شرح فاکتور در انتهای فاکتور", "show_invoice_info", false},
        {"درج جزییات پرداختی", "show_invoice_payment_details", true},
        {"بدهی قبلی شخص درج شود", "show_previos_debt", true},
        {"نمایش مبلغ فاکتور بصورت حروف", "show_last_price_as_word", true},
        {"نمایش نام و شماره کارمند در فاکتور", "show_marketer_name", true},
        {"نمایش اعداد بصورت فارسی", "isFaNum", false},
        {"نمایش ساعت", "invoice_show_hour", true},
    };
    ActivityInvoiceA4* page = openPrint({.buySellId = sale()});
    const QList<MyCheckBox*> boxes = displayBoxes(page);
    ASSERT_EQ(boxes.size(), cases.size());
    Screenshots::saveAtSizes(window().window(), QStringLiteral("invoice_print_display"));
    for (int i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(boxes[i]->caption()->text(), QString::fromUtf8(c.caption)) << i;
        const bool before = boxes[i]->value();
        // Set up before the click, or a quick reload could be missed.
        QSignalSpy reloaded(page->model(), &InvoicePrintModel::changed);
        H::openDialog()->findChild<QScrollArea*>()->ensureWidgetVisible(boxes[i]);
        TestWindow::settle();
        // geometry() is in the parent's coordinates, so the caption's centre is the right point in
        // the box as long as the caption is its direct child.
        QTest::mouseClick(boxes[i], Qt::LeftButton, {}, boxes[i]->caption()->geometry().center());
        TestWindow::settle();
        // The box's old value is passed as the default, so a key that was not written reads as
        // unchanged and fails here.
        EXPECT_EQ(Settings::getBoolean(QString::fromLatin1(c.key), before), !before) << c.key;
        EXPECT_EQ(Settings::has(QString::fromLatin1(c.key)), true) << c.key;
        if (c.reloads)
            EXPECT_TRUE(QTest::qWaitFor([&reloaded] { return !reloaded.isEmpty(); }, 5000)) << c.key;
    }
    // The reloads took the new flags: the payment shows, and the time is cut off.
    EXPECT_TRUE(QTest::qWaitFor([page] { return page->model()->document.paymentDetails.has_value(); }, 5000));
    // The text is cut at the dash and the space before it stays: 1403/02/02 - 10:00:00 keeps its
    // first 11 characters.
    EXPECT_TRUE(QTest::qWaitFor([page] { return page->model()->document.dateText == QStringLiteral("1403/02/02 "); }, 5000));
    EXPECT_FALSE(page->model()->document.previousBalance.isEmpty());
    EXPECT_EQ(H::openDialogCount(), 1);
}

TEST_F(ActivityInvoiceA4Test, OnlyAnInvoiceOffersThePreviousDebtAndTheWarehouseNoteHoldsPaymentsBack)
{
    const qint64 id = sale();
    const qint64 back = DB::insert("back_buy_sell", {{"buyer_id", -1}, {"seller_id", kCustomer}}, true);
    for (const InvoicePrintArgs& args : {InvoicePrintArgs{.backBuySellId = back}, InvoicePrintArgs{.preInvoiceId = preInvoice()}}) {
        ActivityInvoiceA4* page = openPrint(args);
        const QStringList shown = captions(displayBoxes(page));
        // A sale offers the 12 boxes listed in the test above; without the previous debt, 11
        // remain.
        EXPECT_EQ(shown.size(), 11);
        EXPECT_FALSE(shown.contains(QStringLiteral("بدهی قبلی شخص درج شود")));
        closeDialogs();
        window().navi()->closePage(page);
        TestWindow::settle();
    }

    Settings::setBoolean(QStringLiteral("show_invoice_payment_details"), true);
    ActivityInvoiceA4* note = openPrint({.buySellId = id, .warehouseNote = true});
    EXPECT_EQ(note->model()->document.title, QStringLiteral("حواله انبار"));
    // The stored setting is on, yet the note's options hold it off. The same sale opened as an
    // invoice below does show its payments, so their absence here comes from the note and not from
    // the data or the setting.
    EXPECT_FALSE(note->model()->options.show_invoice_payment_details);
    EXPECT_FALSE(note->model()->document.paymentDetails.has_value());
    ActivityInvoiceA4* invoice = openPrint({.buySellId = id});
    EXPECT_TRUE(invoice->model()->document.paymentDetails.has_value());
}

TEST_F(ActivityInvoiceA4Test, FileNamesStartWithTheInvoicesParty)
{
    // A name made of blanks counts as no name and falls back to Invoice_.
    const qint64 blank = DB::insert("person", {{"name", "  "}}, true);
    const qint64 back = DB::insert("back_buy_sell", {{"buyer_id", -1}, {"seller_id", kCustomer}}, true);
    // The final underscore of Star__Co_ stands for the dot in the name; no separator is added, as
    // the supplier's prefix shows. A back invoice and a pre-invoice get Invoice_ even though their
    // customer has a name.
    const struct {
        InvoicePrintArgs args;
        QString prefix;
    } cases[] = {
        {{.buySellId = InvoiceSeed::sale()}, QStringLiteral("Star__Co_")},
        {{.buySellId = InvoiceSeed::purchase()}, QStringLiteral("تامین_کننده")},
        {{.buySellId = DB::insert("buy_sell", {{"buyer_id", blank}, {"seller_id", -1}}, true)}, QStringLiteral("Invoice_")},
        {{.backBuySellId = back}, QStringLiteral("Invoice_")},
        {{.preInvoiceId = preInvoice()}, QStringLiteral("Invoice_")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ActivityInvoiceA4::getPreName(c.args), c.prefix) << c.prefix.toStdString();
}

TEST_F(ActivityInvoiceA4Test, QuickPrintPrintsTheLoadedSaleOnceAndCloses)
{
    const qint64 id = sale();
    QTemporaryDir dir;
    int asks = 0;
    bool loaded = false;
    PrintService::install(std::make_unique<LoadedWhenAsked>(dir.filePath(QStringLiteral("quick.pdf")), asks, loaded));
    const int before = pageCount();

    Tables::showChangePopup(Buy_Sell::TABLE, id);
    TestWindow::settle();
    ASSERT_TRUE(H::press(QStringLiteral("چاپ سریع (A4) ")));
    EXPECT_TRUE(QTest::qWaitFor([&asks] { return asks > 0; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&dir] { return QFile::exists(dir.filePath(QStringLiteral("quick.pdf"))); }, 5000));
    TestWindow::settle();
    // Checked after the file exists and the events have settled, which gives a second ask time to
    // show.
    EXPECT_EQ(asks, 1);
    EXPECT_TRUE(loaded);
    // `loaded` proved that the print page was open during the ask; the unchanged count shows that
    // it has closed since.
    EXPECT_EQ(pageCount(), before);
    EXPECT_EQ(top<ActivityInvoiceA4>(), nullptr);
}

TEST_F(ActivityInvoiceA4Test, OpenersHandThePageTheirDocument)
{
    const qint64 id = sale();
    const qint64 pre = preInvoice();
    // Copies the arguments before closing the page, since they are read through the page's model.
    // With no print page on top it returns default arguments, so the caller's id check fails
    // instead of a null page being used.
    const auto opened = [this]() -> InvoicePrintArgs {
        TestWindow::settle();
        auto* page = top<ActivityInvoiceA4>();
        EXPECT_NE(page, nullptr);
        if (page == nullptr)
            return {};
        const InvoicePrintArgs args = page->model()->selection();
        window().navi()->closePage(page);
        TestWindow::settle();
        return args;
    };

    auto* view = qobject_cast<ActivityViewBuySell*>(open(MyNavi::knownPages().recordViews.value(Buy_Sell::TABLE)(id)));
    ASSERT_NE(view, nullptr);
    // False stands for the plain invoice row and true for the warehouse note. Both must carry the
    // same sale id and differ in the flag.
    for (const bool note : {false, true}) {
        MyNavi::knownPages().recordMenus.value(QStringLiteral("buy_sell"))(view->invoice().ID, {.context = view});
        TestWindow::settle();
        ASSERT_TRUE(H::tapRow(note ? QStringLiteral("حواله انبار") : QStringLiteral("چاپ فاکتور")));
        const InvoicePrintArgs args = opened();
        EXPECT_EQ(args.buySellId, id);
        EXPECT_EQ(args.warehouseNote, note);
        EXPECT_FALSE(args.printNow);
        closeDialogs();
    }
    ASSERT_TRUE(H::press(QStringLiteral("برای دریافت فایل چاپی فاکتور، کلیک کنید"), view));
    EXPECT_EQ(opened().buySellId, id);

    auto* entry = open(new ActivityAddOrEditPreInvoice(pre));
    ASSERT_TRUE(H::press(QStringLiteral("چاپ"), entry));
    EXPECT_EQ(opened().preInvoiceId, pre);

    auto* list = open(new ActivityPreInvoiceList);
    MyNavi::knownPages().recordMenus.value(QStringLiteral("pre_invoice"))(pre, {.context = list});
    TestWindow::settle();
    ASSERT_TRUE(H::tapRow(QStringLiteral("چاپ")));
    // Kept in a variable because opened() closes the page, so it can be called once per opening
    // while two fields are checked.
    const InvoicePrintArgs fromList = opened();
    EXPECT_EQ(fromList.preInvoiceId, pre);
    // Zero here shows that the pre-invoice's id was not also handed on as a sale's.
    EXPECT_EQ(fromList.buySellId, 0);
}
