#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "core/S.h"
#include "data/DB.h"
#include "kit/MyEditText.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/NaviPages.h"
#include "kit/Waiting.h"
#include "kit/print/PrintService.h"
#include "pages/invoice/ActivityAddOrEditBuySell.h"
#include "pages/order/PickDriver.h"
#include "pages/print/ActivityInvoiceA4.h"
#include "pages/print/InvoicePrintModel.h"
#include "support/DialogHelpers.h"
#include "support/FileDialogHelpers.h"
#include "support/InvoiceSeed.h"
#include "support/PageFixture.h"
#include "support/SideMenuPath.h"
#include "support/StockSeed.h"

using H = DialogHelpers;

namespace {

// The platform's print dialog as a window of its own over the program, answered "print"
// (nothing is printed) or cancelled by the test; counts the dialogs asked for.
class WindowedPrintDialog : public PrintService {
public:
    explicit WindowedPrintDialog(int& asks) : asks_(asks) {}
    void ask(const std::shared_ptr<QPrinter>&, const PrintServiceJob&, QWidget* parent, std::function<void()>) override
    {
        ++asks_;
        auto* dialog = new QDialog(parent, Qt::Dialog);
        dialog->setObjectName(QStringLiteral("platformPrintDialog"));
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // As the platform's service does.
        MyNavi::giveBackAfter(dialog);
        dialog->open();
    }
    static QDialog* open()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == u"platformPrintDialog" && widget->isVisible())
                return static_cast<QDialog*>(widget);
        }
        return nullptr;
    }

private:
    int& asks_;
};

class PageKeysTest : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        DB::insert("person", {{"person_id", InvoiceSeed::kCustomer}, {"name", "مشتری"}}, true);
        sale_ = InvoiceSeed::sale({{"date_time", "1403/02/02 - 10:00:00"}, {"invoice_number", 1}});
        PrintService::install(std::make_unique<WindowedPrintDialog>(asks_));
    }
    void TearDown() override
    {
        PrintService::install(nullptr);
        PageFixture::TearDown();
    }

    // A key as the keyboard gives it: to the control with the focus, else to the window.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        TestWindow::settle();
        QWidget* target = QApplication::focusWidget();
        if (target == nullptr)
            target = QApplication::activeWindow();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, modifiers);
        TestWindow::settle();
    }

    // A click where the pointer is, as the window hands it to what shows there.
    static void clickAt(QWidget* target)
    {
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(target->isVisible());
        QWidget* window = target->window();
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, target->mapTo(window, target->rect().center()));
        TestWindow::settle();
    }

    ActivityInvoiceA4* openPrint()
    {
        auto* page = qobject_cast<ActivityInvoiceA4*>(open(MyNavi::knownPages().invoicePrint({.buySellId = sale_})));
        EXPECT_NE(page, nullptr);
        if (page != nullptr)
            EXPECT_TRUE(QTest::qWaitFor([page] { return page->model()->ready().isFinished(); }, 5000));
        TestWindow::settle();
        return page;
    }

    qint64 sale_ = 0;
    int asks_ = 0;
};

} // namespace

// Whatever dialog or menu closed, the page's keys work again without a click: F3 of the
// dashboard and Ctrl+P of a print page.
TEST_F(PageKeysTest, ThePagesKeysWorkAgainOnceADialogCloses)
{
    struct Case {
        const char* kind;
        std::function<void()> openAndClose;
    };
    QTemporaryDir dir;
    const Case message{"message", [] {
                           MyPopup::message(S::attention(), {.desc = QStringLiteral("پیام")});
                           TestWindow::settle();
                           ASSERT_TRUE(H::press(S::ok()));
                       }};
    const Case menu{"menu left with Escape", [] {
                        MyPopup::listAlert({{.title = QStringLiteral("ردیف"), .onTap = [] {}}});
                        TestWindow::settle();
                        ASSERT_NE(H::openDialog(), nullptr);
                        H::pressEscape();
                    }};
    const QList<Case> printCases{
        message,
        menu,
        {"file dialog cancelled", [] {
             press(Qt::Key_S, Qt::ControlModifier);
             ASSERT_TRUE(FileDialogHelpers::cancel());
         }},
        {"file dialog chosen", [&dir] {
             press(Qt::Key_S, Qt::ControlModifier);
             ASSERT_TRUE(FileDialogHelpers::choose(dir.filePath(QStringLiteral("sale.pdf"))));
             ASSERT_TRUE(QTest::qWaitFor([&dir] { return QFile::exists(dir.filePath(QStringLiteral("sale.pdf"))); }, 5000));
         }},
        {"print dialog", [] {
             press(Qt::Key_P, Qt::ControlModifier);
             ASSERT_TRUE(QTest::qWaitFor([] { return WindowedPrintDialog::open() != nullptr; }, 1000));
             WindowedPrintDialog::open()->reject();
         }},
    };
    // No window manager gives the program's window back after a dialog window: the kit does.
    const auto closeThen = [](const Case& c) {
        c.openAndClose();
        TestWindow::settle();
        ASSERT_EQ(H::openDialogCount(), 0);
    };

    SideMenuPath::openMain(window());
    for (const Case& c : {message, menu}) {
        SCOPED_TRACE(std::string("dashboard, ") + c.kind);
        closeThen(c);
        const int before = pageCount();
        press(Qt::Key_F3);
        EXPECT_NE(top<ActivityAddOrEditBuySell>(), nullptr);
        while (pageCount() > before)
            window().navi()->pop();
        TestWindow::settle();
    }

    ActivityInvoiceA4* page = openPrint();
    ASSERT_NE(page, nullptr);
    for (const Case& c : printCases) {
        SCOPED_TRACE(std::string("print page, ") + c.kind);
        closeThen(c);
        const int asked = asks_;
        press(Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(asks_, asked + 1);
        ASSERT_TRUE(QTest::qWaitFor([] { return WindowedPrintDialog::open() != nullptr; }, 1000));
        WindowedPrintDialog::open()->reject();
        TestWindow::settle();
    }
}

// The first key or click after each kind of dialog does its work at once, on the pages
// where one was seen lost: a sheet saved from a statement, then its export button; a PDF
// saved or a message read on a print page, then Escape; the product picker of the
// catalogue editor, then Ctrl+S. No window manager hands the window back here.
TEST_F(PageKeysTest, TheFirstKeyOrClickAfterADialogIsNotLost)
{
    struct Case {
        const char* kind;
        std::function<QWidget*()> page;
        std::function<void(QWidget* page)> dialog;        // opened and closed as a user does
        std::function<void(QWidget* page)> first;         // the first key or click after it
        std::function<bool(QWidget* page)> worked;
    };
    QTemporaryDir dir;
    const NaviPages& pages = MyNavi::knownPages();
    const qint64 tea = StockSeed::product({{Product::NAME, QStringLiteral("چای")}});
    const auto exportButton = [](QWidget* page) { return page->findChild<QAbstractButton*>(QStringLiteral("statementExport")); };
    const auto left = [this](QWidget* page) { return !window().navi()->pages().contains(page); };
    const QList<Case> cases{
        {"sheet saved, then the export button", [&pages] { return pages.personStatement(InvoiceSeed::kCustomer); },
         [&](QWidget* page) {
             clickAt(exportButton(page));
             ASSERT_NE(H::openDialog(), nullptr);
             QTest::mouseClick(H::openDialog()->findChild<QAbstractButton*>(QStringLiteral("export_excel")), Qt::LeftButton);
             ASSERT_TRUE(FileDialogHelpers::choose(dir.filePath(QStringLiteral("statement.xlsx"))));
             ASSERT_TRUE(QTest::qWaitFor([] { return H::texts().join(u'\n').contains(QStringLiteral("ذخیره فایل با موفقیت انجام شد.")); }, 10000));
             // The saved message is closed as most close it: with Escape.
             press(Qt::Key_Escape);
         },
         [&](QWidget* page) { clickAt(exportButton(page)); },
         [](QWidget*) { return H::openDialog() != nullptr; }},
        {"PDF saved, then Escape", [&] { return pages.invoicePrint({.buySellId = sale_}); },
         [&dir](QWidget*) {
             press(Qt::Key_S, Qt::ControlModifier);
             ASSERT_TRUE(FileDialogHelpers::choose(dir.filePath(QStringLiteral("sale.pdf"))));
             ASSERT_TRUE(QTest::qWaitFor([&dir] { return QFile::exists(dir.filePath(QStringLiteral("sale.pdf"))); }, 5000));
         },
         [](QWidget*) { press(Qt::Key_Escape); }, left},
        {"message, then Escape", [&] { return pages.invoicePrint({.buySellId = sale_}); },
         [](QWidget*) {
             MyPopup::message(S::attention(), {.desc = QStringLiteral("پیام")});
             TestWindow::settle();
             clickAt(H::button(S::ok()));
         },
         [](QWidget*) { press(Qt::Key_Escape); }, left},
        {"product picker, then Ctrl+S", [&pages] { return pages.addOrEditCatalog(0); },
         [this](QWidget* page) {
             type(QStringLiteral("عنوان کاتالوگ"), QStringLiteral("بهار"));
             clickAt(page->findChild<QAbstractButton*>(QStringLiteral("pickCatalogItems")));
             PickDriver::pick({QStringLiteral("چای")});
         },
         [](QWidget*) { press(Qt::Key_S, Qt::ControlModifier); },
         [tea](QWidget*) {
             return DB::value(QStringLiteral("SELECT content FROM catalog")).toString().contains(Product::productKey(tea));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        QWidget* page = open(c.page());
        ASSERT_TRUE(QTest::qWaitFor([] { return Waiting::shared().overlay() == nullptr; }));
        TestWindow::settle();
        c.dialog(page);
        TestWindow::settle();
        ASSERT_EQ(H::openDialogCount(), 0);
        c.first(page);
        EXPECT_TRUE(c.worked(page));
        while (H::openDialogCount() > 0)
            window().navi()->pop();
        while (pageCount() > 1)
            window().navi()->pop();
        TestWindow::settle();
    }
}

// Escape leaves every page on the stack, as its back arrow does; an entry page asks first,
// also with the keyboard in a field of several lines, where its user types.
TEST_F(PageKeysTest, EscapeGoesBackFromEveryKindOfPage)
{
    struct Case {
        const char* kind;
        std::function<QWidget*()> make;
        bool asks = false;
    };
    const NaviPages& pages = MyNavi::knownPages();
    const QList<Case> cases{
        {"sales list", [&pages] { return pages.documentLists(QStringLiteral("sells")); }},
        {"invoice print", [&] { return pages.invoicePrint({.buySellId = sale_}); }},
        {"postal labels", [&] { return pages.shippingLable({sale_}); }},
        {"statement", [&pages] { return pages.personStatement(InvoiceSeed::kCustomer); }},
        {"detailed report", [&pages] { return pages.reportDetails(); }},
        {"orders", [&pages] { return pages.orderList(); }},
        {"message templates", [&pages] { return pages.editDraftMessages(); }, true},
        // Without a server to read: its try-again view.
        {"SMS templates", [&pages] { return pages.smsDrafts(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        QWidget* page = open(c.make());
        QTest::qWait(100);
        // A load under the wait overlay keeps the keys until it is applied.
        ASSERT_TRUE(QTest::qWaitFor([] { return Waiting::shared().overlay() == nullptr; }));
        TestWindow::settle();
        ASSERT_EQ(currentPage(), page);
        ASSERT_EQ(pageCount(), 2);
        for (MyEditText* edit : page->findChildren<MyEditText*>()) {
            if (edit->multiLine() != nullptr && edit->isVisible()) {
                QTest::mouseClick(edit->multiLine()->viewport(), Qt::LeftButton);
                break;
            }
        }
        press(Qt::Key_Escape);
        if (c.asks) {
            EXPECT_TRUE(H::hasText(QStringLiteral("آیا برای خروج مطمئن هستید؟")));
            EXPECT_TRUE(H::press(S::yes()));
            TestWindow::settle();
        }
        EXPECT_EQ(pageCount(), 1);
        while (pageCount() > 1)
            window().navi()->pop();
        TestWindow::settle();
    }
}
