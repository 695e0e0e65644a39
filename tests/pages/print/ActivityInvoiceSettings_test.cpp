/*
 * Checks the invoice settings page: how its tabs fit, how its fields load and save, how sales are
 * renumbered or cleared, and how a picture is removed. Fields are found by their setting keys, so
 * one string reaches both the widget and the stored value. The number actions are pressed through
 * apply() and then read back from buy_sell, where saleAt() has placed rows with chosen times,
 * years and sent marks. A staff right decides whether these actions write at all.
 */
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "app/ActivitySettings.h"
#include "data/DB.h"
#include "data/G.h"
#include "data/Settings.h"
#include "data/utils/LogoUtils.h"
#include "kit/MyEditText.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "pages/print/ActivityInvoiceSettings.h"
#include "support/DialogHelpers.h"
#include "support/PageFixture.h"
#include "support/Screenshots.h"
#include "support/TextFit.h"

using H = DialogHelpers;

namespace {

const QString kRenumber = QStringLiteral("ویرایش شماره فاکتور های فروش، به ترتیب زمان ثبت. شروع از عدد یک.");
const QString kClear = QStringLiteral("صفر کردن شماره فاکتورهای فروش ثبت شده");

class ActivityInvoiceSettingsTest : public PageFixture {
protected:
    // From the settings page's "فاکتور" row, as the user goes.
    ActivityInvoiceSettings* openFromSettings()
    {
        auto* settings = open(new ActivitySettings);
        EXPECT_TRUE(H::press(QStringLiteral("فاکتور"), settings));
        TestWindow::settle();
        return top<ActivityInvoiceSettings>();
    }
    static MyEditText* edit(QWidget* page, const QString& key) { return page->findChild<MyEditText*>(key); }
    // A multi-line field keeps its text in an inner plain text editor, so that is read when there
    // is one. The key has to name a field on the page.
    static QString shownText(QWidget* page, const QString& key)
    {
        MyEditText* field = edit(page, key);
        return field->multiLine() != nullptr ? field->multiLine()->toPlainText() : field->text();
    }
    static void showTab(QWidget* page, int index)
    {
        page->findChild<QTabWidget*>(QStringLiteral("invoiceSettingsTabs"))->setCurrentIndex(index);
        TestWindow::settle();
    }
    // A sale entered at `at`, as a row the server has already taken.
    static qint64 saleAt(qint64 at, qint64 year, qint64 number, bool removed = false, bool purchase = false)
    {
        // The side that holds -1 decides the kind: as seller it makes a sale, as buyer a purchase.
        const qint64 id = DB::insert("buy_sell", {{"buyer_id", purchase ? -1 : 5000}, {"seller_id", purchase ? 6000 : -1}}, true);
        // Set by plain SQL after the insert, so the row ends up marked as sent and a later change
        // by the page shows as send_to_server falling to 0.
        DB::exec("UPDATE buy_sell SET insert_time_milli = ?, year = ?, invoice_number = ?, remove = ?, send_to_server = 1 "
                 "WHERE buy_sell_id = ?",
                 {at, year, number, removed ? 1 : 0, id});
        return id;
    }
    // A missing row gives an empty map, whose values read as 0 just like a cleared number, so the
    // ids passed here must exist.
    static QVariantMap row(qint64 id)
    {
        return DB::queryRow("SELECT invoice_number, send_to_server FROM buy_sell WHERE buy_sell_id = ?", {id}).value_or(QVariantMap{});
    }
    // An empty `confirm` means that no question is answered, as when the right is refused and a
    // message comes up instead.
    static void apply(const QString& action, const QString& confirm)
    {
        QWidget* page = MyNavi::navi()->currentPage();
        showTab(page, 4);
        // The "اعمال" beside the action's text.
        for (MyText* text : page->findChildren<MyText*>()) {
            if (H::plain(text->text()) != action)
                continue;
            // The same caption serves more than one action, so the press is limited to the parent
            // of the matching text.
            ASSERT_TRUE(H::press(QStringLiteral("اعمال"), text->parentWidget()));
        }
        if (!confirm.isEmpty())
            ASSERT_TRUE(H::press(confirm));
        TestWindow::settle();
    }
};

} // namespace

// Each tab its icon over its label, all six in the bar at both sizes; a tap on the last opens it.
TEST_F(ActivityInvoiceSettingsTest, TheSixTabsStandWholeInTheBar)
{
    ActivityInvoiceSettings* page = openFromSettings();
    ASSERT_NE(page, nullptr);
    auto* tabs = page->findChild<QTabWidget*>(QStringLiteral("invoiceSettingsTabs"));
    ASSERT_NE(tabs, nullptr);
    const QStringList cuts = TextFit::cutAtSizes(window().window());
    EXPECT_TRUE(cuts.isEmpty()) << cuts.join(u'\n').toStdString();
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        window().window()->resize(size);
        TestWindow::settle();
        QTabBar* bar = tabs->tabBar();
        // A tab scrolled out of sight would have a rectangle reaching beyond the bar's own.
        for (int i = 0; i < bar->count(); ++i)
            EXPECT_TRUE(bar->rect().contains(bar->tabRect(i))) << size.width() << " tab " << i;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(5).center());
        TestWindow::settle();
        EXPECT_EQ(tabs->currentIndex(), 5) << size.width();
        Screenshots::save(window().window(), QStringLiteral("invoice_settings_tabs_%1").arg(size.width()));
        // Back to the first tab, so that the click at the next size has to change the tab again.
        showTab(page, 0);
    }
}

TEST_F(ActivityInvoiceSettingsTest, FieldsShowTheirDefaultsAndASaveKeepsThem)
{
    ActivityInvoiceSettings* page = openFromSettings();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(H::hasText(QStringLiteral("تنظیمات فاکتور"), page));
    EXPECT_EQ(shownText(page, "invoice_title"), QStringLiteral("فاکتور فروش"));
    EXPECT_EQ(shownText(page, "invoice_number"), QStringLiteral("1"));
    EXPECT_EQ(shownText(page, "pre_invoice_title"), QStringLiteral("پیش فاکتور"));
    EXPECT_EQ(shownText(page, "back_product_invoice_title"), QStringLiteral("فاکتور برگشت از فروش"));
    EXPECT_EQ(shownText(page, "seller_name"), QString());
    EXPECT_EQ(edit(page, "invoice_watermark")->options().max_lenght, 100);
    EXPECT_EQ(edit(page, "invoice_info")->options().max_lenght, 3000);
    Screenshots::saveAtSizes(window().window(), QStringLiteral("invoice_settings_seller"));

    H::type(edit(page, "seller_name"), QStringLiteral("فروشگاه ستاره"));
    showTab(page, 1);
    // The default 1 is taken out first, so that the field ends up as 120 and not as a mix of both.
    edit(page, "invoice_number")->clear();
    H::type(edit(page, "invoice_number"), QStringLiteral("120"));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("invoice_settings_invoice"));
    pressCircularButton();
    EXPECT_EQ(dialogTexts(), (QStringList{QStringLiteral("توجه"), QStringLiteral("اطلاعات با موفقیت ذخیره شد.")}));
    closeDialogs();
    EXPECT_EQ(top<ActivityInvoiceSettings>(), page);
    // Every field is written, the untouched ones with what they showed.
    EXPECT_EQ(Settings::getString("seller_name", {}), QStringLiteral("فروشگاه ستاره"));
    EXPECT_EQ(Settings::getString("invoice_number", {}), QStringLiteral("120"));
    EXPECT_TRUE(Settings::has("seller_code_melli"));
    EXPECT_EQ(Settings::getString("back_product_invoice_title", {}), QStringLiteral("فاکتور برگشت از فروش"));

    window().navi()->closePage(page);
    TestWindow::settle();
    // A new page has to read the stored settings, which shows that the values did not just live on
    // in the old widgets.
    ActivityInvoiceSettings* again = open(new ActivityInvoiceSettings);
    EXPECT_EQ(shownText(again, "seller_name"), QStringLiteral("فروشگاه ستاره"));
    EXPECT_EQ(shownText(again, "invoice_number"), QStringLiteral("120"));
}

TEST_F(ActivityInvoiceSettingsTest, RenumberingAndClearingTouchTheYearsSalesAsTheUsersChange)
{
    const qint64 year = G::year();
    // The rows are chosen to expose a wrong filter. Counting the purchase at 1500 would push `a`
    // from 2 to 3, and counting `older` at 500 would push `b` from 1 to 2. `older` has the
    // earliest entry time but belongs to the following year.
    const qint64 b = saleAt(1000, year, 9);
    const qint64 a = saleAt(2000, year, 9, true);
    const qint64 c = saleAt(3000, year, 9);
    const qint64 older = saleAt(500, year + 1, 9);
    const qint64 purchase = saleAt(1500, year, 9, false, true);
    open(new ActivityInvoiceSettings);

    // Without the full right nothing is written.
    staff({{"edit_sell", 1}});
    apply(kRenumber, {});
    EXPECT_EQ(dialogTexts().value(1), QStringLiteral("دسترسی به این بخش محدود میباشد."));
    closeDialogs();
    apply(kClear, {});
    closeDialogs();
    EXPECT_EQ(row(b).value("invoice_number").toLongLong(), 9);
    EXPECT_EQ(row(b).value("send_to_server").toLongLong(), 1);

    staff({{"edit_sell", 2}});
    apply(kRenumber, QStringLiteral("لغو"));
    EXPECT_EQ(row(b).value("invoice_number").toLongLong(), 9);
    apply(kRenumber, QStringLiteral("اعمال"));
    Screenshots::save(window().window(), QStringLiteral("invoice_settings_numbers"));
    // The removed sale takes its place in the count, so `c` gets 3 and not 2.
    for (const auto& [id, number] : QList<std::pair<qint64, qint64>>{{b, 1}, {a, 2}, {c, 3}, {older, 9}, {purchase, 9}})
        EXPECT_EQ(row(id).value("invoice_number").toLongLong(), number) << id;
    // Renumbering marks its three rows as unsent, the removed one among them, while `older` keeps
    // its sent mark.
    for (const qint64 id : {a, b, c})
        EXPECT_EQ(row(id).value("send_to_server").toLongLong(), 0) << id;
    EXPECT_EQ(row(older).value("send_to_server").toLongLong(), 1);

    apply(kClear, QStringLiteral("حذف"));
    // Clearing covers the same three sales, again with the removed one, and writes 0 to each.
    for (const auto& [id, number] : QList<std::pair<qint64, qint64>>{{b, 0}, {a, 0}, {c, 0}, {older, 9}, {purchase, 9}})
        EXPECT_EQ(row(id).value("invoice_number").toLongLong(), number) << id;
}

TEST_F(ActivityInvoiceSettingsTest, APictureCanBeRemovedAndItsButtonGoes)
{
    QImage logo(20, 20, QImage::Format_ARGB32);
    logo.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && logo.save(&buffer, "PNG"));
    // Stored before the page opens, so the pictures tab has a logo to offer for removal. The test
    // stores no stamp, so the stamp's button is expected to be absent.
    LogoUtils::setLogo(QString::fromLatin1(png.toBase64()));
    ActivityInvoiceSettings* page = open(new ActivityInvoiceSettings);
    showTab(page, 5);
    Screenshots::saveAtSizes(window().window(), QStringLiteral("invoice_settings_pictures"));
    EXPECT_EQ(H::button(QStringLiteral("حذف مهر"), page), nullptr);
    ASSERT_TRUE(H::press(QStringLiteral("حذف لوگو"), page));
    EXPECT_EQ(H::button(QStringLiteral("حذف لوگو"), page), nullptr);
    // The removal keeps the key but leaves no logo under it, so has() and getLogo() answer
    // differently.
    EXPECT_TRUE(Settings::has(LogoUtils::LOGO));
    EXPECT_FALSE(LogoUtils::getLogo().has_value());
}
