/*
 * Follows the online shop page from opening through loading its settings to saving them, with a
 * reference server that records requests and can be told what to answer. The tests open the page,
 * show the tab they need, change its fields, save, and compare the recorded form fields with what
 * was typed. Widgets are looked up by visibility, so the right tab has to be shown before a box,
 * tag or field is asked for. Other tests cover a failed first read, staff without access, the
 * choice of online products and the pages reached from the hub.
 */
#include <QComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "TestHooks.h"
#include "app/ActivityMain.h"
#include "core/Test.h"
#include "data/DBHelper.h"
#include "data/G.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"
#include "kit/MyBtn.h"
#include "kit/MyCheckBox.h"
#include "kit/MyGrid.h"
#include "kit/MyNavi.h"
#include "kit/MySegmented.h"
#include "kit/MyTag.h"
#include "kit/MyText.h"
#include "kit/NaviPages.h"
#include "pages/online/ActivityOnlineComments.h"
#include "pages/online/ActivityOnlineOffCodes.h"
#include "pages/online/ActivityOnlineSellList.h"
#include "pages/online/ActivityOnlineSliders.h"
#include "pages/pickers/ActivitySelectProduct.h"
#include "pages/product/CatalogueSeed.h"
#include "pages/product/ProductDriver.h"
#include "pages/shop/ActivityOnlineShop.h"
#include "support/DialogHelpers.h"
#include "support/OnlineShopFixture.h"
#include "support/Screenshots.h"

namespace D = ProductDriver;
using H = DialogHelpers;

namespace {

// The 24 fields in the order in which they are sent. sent() takes that many from the end of the
// request and one test skips the first twelve, so a field added here means changing both numbers.
const QStringList kSettingsOrder{"name",        "shop_id",         "address",   "phone",
                                 "mobile",      "info",            "site",      "instagram",
                                 "telegram",    "whatsapp",        "apk_link",  "location",
                                 "have_tax",    "merchant_id",     "currency",  "e_nemad",
                                 "min_price",   "price_id",        "no_payment_online", "shegeft_angiz",
                                 "shipping_type", "shipping_static_price", "shipping_weight_price", "send_verify_sms"};

// Values are the tab indexes from 0 to 6, so the order must match the tabs on the page.
enum Tab { Hub, StoreInfo, Payment, Amazing, Shipping, Other, OnlineProducts };

class ActivityOnlineShopTest : public OnlineShopFixture {
protected:
    // For tests that expect the first read to succeed. The page exists before its settings arrive,
    // and values read earlier would not yet be those of the reply.
    ActivityOnlineShop* openLoaded()
    {
        auto* page = open(qobject_cast<ActivityOnlineShop*>(MyNavi::knownPages().onlineShop()));
        EXPECT_TRUE(waitFor([page] { return page->loaded(); }));
        return page;
    }

    // Besides switching, this makes the tab's widgets count as visible, which the lookups below
    // depend on.
    static void showTab(ActivityOnlineShop* page, int tab)
    {
        page->tabs()->tabBar()->setCurrentIndex(tab);
        TestWindow::settle();
    }

    // Returns only after the server has answered, so the recorded request and the result dialog
    // can be read at once.
    void save()
    {
        pressCircularButton();
        waitAnswered();
    }

    // The settings fields of the last save, after the credentials, as name=value.
    QStringList sent()
    {
        const std::optional<refserver::RecordedRequest> request = server().hooks().lastRequest("update_settings");
        // With no save recorded the list is empty, and sentValue then reports the field as
        // missing.
        if (!request)
            return {};
        QStringList fields;
        // Counts back from the end because the credentials come first: of 27 fields it would start
        // at the fourth. The minimum keeps the iterator inside a shorter request.
        for (auto it = request->fields.end() - std::min<qsizetype>(24, qsizetype(request->fields.size())); it != request->fields.end(); ++it)
            fields << QString::fromStdString(it->first) + u'=' + QString::fromStdString(it->second);
        return fields;
    }
    QString sentValue(const QString& key)
    {
        // The equals sign is part of the match, so a key cannot match a longer one that begins
        // with it. For currency=2 the key has 8 letters, and the value starts at position 9.
        for (const QString& field : sent())
            if (field.startsWith(key + u'='))
                return field.mid(key.size() + 1);
        // Differs from an empty string, which is a valid value for a field sent blank.
        return QStringLiteral("<missing>");
    }

    // Finds a box by its caption among those that would be visible if the page were shown. A box
    // on a hidden tab is passed over, so the result may be null.
    static MyCheckBox* box(QWidget* page, const QString& caption)
    {
        for (MyCheckBox* box : page->findChildren<MyCheckBox*>())
            if (box->isVisibleTo(page) && box->caption() != nullptr && box->caption()->shownText() == caption)
                return box;
        return nullptr;
    }
    // Leaves out tags on hidden tabs, so an empty list means none only while the right tab is
    // shown.
    static QList<MyTag*> tags(QWidget* page)
    {
        QList<MyTag*> shown;
        for (MyTag* tag : page->findChildren<MyTag*>())
            if (tag->isVisibleTo(page))
                shown << tag;
        return shown;
    }
    static void choose(QWidget* page, const char* name, int value)
    {
        auto* combo = page->findChild<QComboBox*>(QString::fromLatin1(name));
        ASSERT_NE(combo, nullptr) << name;
        // The value is the data stored with the entry and not its position. An unknown value gives
        // index -1, which clears the selection.
        combo->setCurrentIndex(combo->findData(value));
        TestWindow::settle();
    }
};

const QString kTax = QStringLiteral("اعمال مالیات بر ارزش افزوده برای کالاها در زمان فروش");
const QString kVerifySms = QStringLiteral("ارسال پیامک تایید خرید برای مشتری بعد از پرداخت آنلاین");

} // namespace

TEST_F(ActivityOnlineShopTest, ANewShopShowsTheDefaultsAndSavesThemInOrder)
{
    ActivityOnlineShop* page = openLoaded();
    EXPECT_EQ(D::title(page), QStringLiteral("آنلاین شاپ"));
    QStringList titles;
    for (int i = 0; i < page->tabs()->count(); ++i)
        titles << page->tabs()->tabText(i);
    EXPECT_EQ(titles, (QStringList{"آنلاین شاپ", "اطلاعات فروشگاه", "روش پرداخت", "کالاهای شگفت انگیز", "محاسبه هزینه ارسال",
                                   "سایر تنظیمات", "کالاهای آنلاین"}));
    for (int tab = Hub; tab <= OnlineProducts; ++tab) {
        showTab(page, tab);
        Screenshots::saveAtSizes(window().window(), QStringLiteral("online_shop_tab%1").arg(tab + 1));
    }
    showTab(page, StoreInfo);
    scrollTo(page, QStringLiteral("درصورتی که وبسایت و درگاه بانکی دارید اطلاعات زیر را تکمیل نمایید."));
    Screenshots::save(window().window(), QStringLiteral("online_shop_shop_link"));
    // The loop above ended on the last tab, so the boxes need their own tab shown again.
    showTab(page, Other);
    ASSERT_NE(box(page, kTax), nullptr);
    EXPECT_FALSE(box(page, kTax)->value());
    // A new shop starts with this box ticked, while a loaded reply that lacks the flag leaves it
    // unticked.
    EXPECT_TRUE(box(page, kVerifySms)->value());
    EXPECT_EQ(page->findChild<MySegmented*>(QStringLiteral("currency"))->value(), 1);

    save();
    // A successful save shows its message over the page and does not close it.
    EXPECT_EQ(top<ActivityOnlineShop>(), page);
    EXPECT_EQ(H::texts(), (QStringList{QStringLiteral("توجه"), QStringLiteral("اطلاعات با موفقیت ثبت شد.")}));
    QStringList names;
    // Keeps the part before the first equals sign, which is the field's name.
    for (const QString& field : sent())
        names << field.section(u'=', 0, 0);
    EXPECT_EQ(names, kSettingsOrder);
    // Skips the twelve fields from name to location. An empty cost is sent as 0.0, but an empty
    // minimum price stays blank.
    EXPECT_EQ(sent().mid(12),
              (QStringList{"have_tax=0", "merchant_id=", "currency=1", "e_nemad=", "min_price=", "price_id=0", "no_payment_online=0",
                           "shegeft_angiz=", "shipping_type=0", "shipping_static_price=0.0", "shipping_weight_price=0.0",
                           "send_verify_sms=1"}));
}

TEST_F(ActivityOnlineShopTest, TheRepliesValuesAreSpreadAndMissingFlagsReadAsUnticked)
{
    const qint64 tea = CatalogueSeed::product(QStringLiteral("چای"));
    // Mixes numbers and numeric strings on purpose: currency comes as text and shipping_type as a
    // number, and both must be read. The doubled separator in the product list must not produce an
    // empty key.
    force("get_settings", 200,
          QStringLiteral(R"({"name":"فروشگاه من","shop_id":"myShop","currency":"2","shipping_type":4,"price_id":"1",)"
                         R"("no_payment_online":"1","shipping_static_price":"2500","min_price":"1500.5",)"
                         R"("shegeft_angiz":"product%1##sku77#"})")
              .arg(tea));
    ActivityOnlineShop* page = openLoaded();
    EXPECT_EQ(page->amazingKeys(), (QStringList{Product::productKey(tea), QStringLiteral("sku77")}));
    // The reply has no tax or SMS flag, so both read as 0, although a new shop has the SMS flag
    // on.
    EXPECT_EQ((QList<int>{page->currency(), page->shippingType(), page->priceId(), page->haveTax(), page->noPaymentOnline(),
                          page->sendVerifySms()}),
              (QList<int>{2, 4, 1, 0, 1, 0}));
    showTab(page, StoreInfo);
    EXPECT_EQ(field(QStringLiteral("نام فروشگاه"))->text(), QStringLiteral("فروشگاه من"));
    showTab(page, Shipping);
    // Inside a test body, plain Test would name the gtest base class, so the leading colons pick
    // the application's own. Comparing numbers also keeps digit grouping out of the check.
    EXPECT_EQ(::Test::tDouble(field(QStringLiteral("هزینه ثابت برای هر خرید"))->text()), 2500);
    EXPECT_NE(field(QStringLiteral("هزینه برای هر یک کیلوگرم مرسوله")), nullptr);
    showTab(page, Other);
    EXPECT_FALSE(box(page, kTax)->value());
    EXPECT_FALSE(box(page, kVerifySms)->value());
    showTab(page, Amazing);
    // Two keys are held but only one product was seeded, so the key sku77 has no tag to show.
    ASSERT_EQ(tags(page).size(), 1);
    EXPECT_EQ(tags(page).first()->label()->shownText(), QStringLiteral("چای"));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("online_shop_amazing"));

    save();
    // Both keys go back, each followed by one separator, so the doubled one from the reply is
    // gone.
    EXPECT_EQ(sentValue("shegeft_angiz"), QStringLiteral("product%1#sku77#").arg(tea));
    EXPECT_EQ(sentValue("min_price"), QStringLiteral("1500.5"));
    closeDialogs();

    // The tag goes, the variant's key stays; with it gone too nothing is sent.
    QTest::mouseClick(tags(page).first()->closeIcon(), Qt::LeftButton);
    // Lets the click take effect before the tags are read again.
    TestWindow::settle();
    EXPECT_TRUE(tags(page).isEmpty());
    save();
    EXPECT_EQ(sentValue("shegeft_angiz"), QStringLiteral("sku77#"));
}

TEST_F(ActivityOnlineShopTest, RemovingTheLastTagSendsNoAmazingProducts)
{
    const qint64 tea = CatalogueSeed::product(QStringLiteral("چای"));
    force("get_settings", 200, QStringLiteral(R"({"shegeft_angiz":"product%1#"})").arg(tea));
    ActivityOnlineShop* page = openLoaded();
    showTab(page, Amazing);
    ASSERT_EQ(tags(page).size(), 1);
    QTest::mouseClick(tags(page).first()->closeIcon(), Qt::LeftButton);
    TestWindow::settle();
    save();
    // With no keys left the value is blank, with no separator left over.
    EXPECT_EQ(sentValue("shegeft_angiz"), QString());
}

TEST_F(ActivityOnlineShopTest, AmountsAndHiddenCostsAreSentInTheirWireForm)
{
    // What is typed in the two amount fields, and what the server must receive for each.
    struct Case {
        QString typedStatic;
        QString typedMin;
        QString sentStatic;
        QString sentMin;
    };
    // The cost gets at least one decimal, so 5 becomes 5.0 and blank becomes 0.0. The minimum
    // stays as short as typed, so blank stays blank and 1250 has no decimals. Persian digits and
    // the Persian decimal sign are turned into their Latin forms.
    const QList<Case> cases{
        {QStringLiteral("5"), QString(), QStringLiteral("5.0"), QString()},
        {QString(), QStringLiteral("۱۲۵۰"), QStringLiteral("0.0"), QStringLiteral("1250")},
        {QStringLiteral("1250.75"), QStringLiteral("۱۲۳۴۵۶٫۵"), QStringLiteral("1250.75"), QStringLiteral("123456.5")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typedStatic.toStdString() + " / " + c.typedMin.toStdString());
        // Each case opens a new page, and the last one was popped, so no typed amount carries
        // over.
        ActivityOnlineShop* page = openLoaded();
        showTab(page, Shipping);
        // The default shipping type has no cost field, so a type that shows it must be chosen
        // before typing.
        EXPECT_EQ(field(QStringLiteral("هزینه ثابت برای هر خرید")), nullptr);
        choose(page, "shippingType", 4);
        D::retype(page, QStringLiteral("هزینه ثابت برای هر خرید"), c.typedStatic);
        D::retype(page, QStringLiteral("هزینه برای هر یک کیلوگرم مرسوله"), QStringLiteral("300"));
        EXPECT_EQ(H::hasText(QStringLiteral("توجه: باید وزن کالا را در بخش اطلاعات کالا وارد کنید."), page), false);
        // Paid on delivery hides both costs; they are sent all the same.
        choose(page, "shippingType", 3);
        // The fields are gone from view but keep what was typed, as the values sent below show.
        EXPECT_EQ(field(QStringLiteral("هزینه ثابت برای هر خرید")), nullptr);
        EXPECT_EQ(field(QStringLiteral("هزینه برای هر یک کیلوگرم مرسوله")), nullptr);
        showTab(page, Other);
        // The label ends with the currency, so it is put together the same way here.
        D::retype(page, QStringLiteral("حداقل امکان خرید مشتری ") + G::currencyParantez(), c.typedMin);
        save();
        EXPECT_EQ(sentValue("shipping_type"), QStringLiteral("3"));
        EXPECT_EQ(sentValue("shipping_static_price"), c.sentStatic);
        EXPECT_EQ(sentValue("shipping_weight_price"), QStringLiteral("300.0"));
        EXPECT_EQ(sentValue("min_price"), c.sentMin);
        closeDialogs();
        window().navi()->pop();
        TestWindow::settle();
    }
}

TEST_F(ActivityOnlineShopTest, AnUnsavedAnswerKeepsThePageAndWhatWasTyped)
{
    struct Case {
        int status;
        QString body;
        QString message;
    };
    // The first and last replies have status 200, so the body must be read to tell them from a
    // success. Each gets its own message.
    const QList<Case> cases{
        {200, QStringLiteral("shop_id_exist"), QStringLiteral("شناسه وارد شده قبلا ثبت شده است. لطفا از شناسه دیگری استفاده کنید.")},
        {500, QStringLiteral("boom"), QStringLiteral("خطا")},
        {200, QStringLiteral("error"), QStringLiteral("لطفا دقایقی بعد دوباره تلاش کنید.")},
    };
    ActivityOnlineShop* page = openLoaded();
    showTab(page, StoreInfo);
    // Typed once before the loop, so the same text has to survive three failed saves.
    D::retype(page, QStringLiteral("شناسه فروشگاه"), QStringLiteral("takenShop"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        force("update_settings", c.status, c.body);
        save();
        EXPECT_EQ(H::texts(), (QStringList{QStringLiteral("توجه"), c.message}));
        closeDialogs();
        EXPECT_EQ(top<ActivityOnlineShop>(), page);
        EXPECT_EQ(field(QStringLiteral("شناسه فروشگاه"))->text(), QStringLiteral("takenShop"));
    }
    EXPECT_EQ(sentValue("shop_id"), QStringLiteral("takenShop"));
}

TEST_F(ActivityOnlineShopTest, AFailedOrUnreadableFirstReadClosesThePage)
{
    // The last body is valid JSON but an array, which cannot hold named settings.
    for (const auto& [status, body] : QList<std::pair<int, QString>>{{500, QStringLiteral("boom")},
                                                                     {200, QStringLiteral("error")},
                                                                     {200, QStringLiteral("[1,2]")}}) {
        SCOPED_TRACE(body.toStdString());
        force("get_settings", status, body);
        // Opened without waiting for the load, since a failed read would not complete it.
        QWidget* opened = open(MyNavi::knownPages().onlineShop());
        // Becomes null if the page is deleted, which tells a deleted page from one that merely
        // left the top.
        const QPointer<QWidget> alive(opened);
        ASSERT_TRUE(waitFor([] { return H::openDialogCount() > 0; }));
        EXPECT_EQ(H::texts(), (QStringList{QStringLiteral("توجه"), QStringLiteral("خطا")}));
        // Either outcome counts as closed: the page is gone, or another page is now current. The
        // raw pointer is compared but not dereferenced.
        EXPECT_TRUE(alive.isNull() || currentPage() != opened);
        closeDialogs();
        TestWindow::settle();
    }
}

TEST_F(ActivityOnlineShopTest, StaffWithoutTheRightSeeNoAccessAndTheServerHearsNothing)
{
    // The login comes before opening, because the page decides on access and on its first request
    // from it.
    logInStaffWithoutRight();
    QWidget* opened = open(MyNavi::knownPages().onlineShop());
    // A request that must not come cannot be waited for, so it is given 300 ms in which to appear.
    QTest::qWait(300);
    TestWindow::settle();
    EXPECT_TRUE(H::hasText(QStringLiteral("دسترسی محدود"), opened));
    EXPECT_FALSE(sawRequest("get_settings"));
}

TEST_F(ActivityOnlineShopTest, ThePickedProductsAreOnlineAndTheRestOffline)
{
    // The products live in the shop owner's own database, which the pass's worker opens.
    DB::dispose();
    // Opens the account's database again after the dispose, and must succeed before anything is
    // seeded.
    ASSERT_TRUE(DBHelper::createFoldersAndDB());
    const qint64 tea = CatalogueSeed::product(QStringLiteral("چای"), {{Product::IS_ONLINE, 1}});
    const qint64 rice = CatalogueSeed::product(QStringLiteral("برنج"));
    const qint64 salt = CatalogueSeed::product(QStringLiteral("نمک"), {{Product::IS_ONLINE, 1}});
    // Marks every seeded product as sent, so a 0 found afterwards points to a row that the choice
    // changed.
    DB::exec("UPDATE product SET send_to_server = 1");
    ActivityOnlineShop* page = openLoaded();
    showTab(page, OnlineProducts);
    ASSERT_TRUE(H::press(QStringLiteral("انتخاب کالا"), page));
    TestWindow::settle();
    auto* picker = top<ActivitySelectProduct>();
    ASSERT_NE(picker, nullptr);
    // The picker opens with the products already online ticked, so confirming it unchanged would
    // keep them as they are.
    EXPECT_EQ(picker->selectedKeys(), (QStringList{Product::productKey(tea), Product::productKey(salt)}));
    // Untick tea, tick rice.
    const QList<ProductPickList::Line>& lines = picker->list().lines();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A line in the list carries an index into the rows, so the name is looked up through it
        // and not by the line's own position.
        const QString name = picker->list().row(lines[i].row).name;
        if (name != QStringLiteral("چای") && name != QStringLiteral("برنج"))
            continue;
        // Salt is skipped above and keeps its tick; only the two named products get a click.
        QWidget* line = picker->lineWidget(int(i));
        ASSERT_NE(line, nullptr);
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(line->width() / 2, 6));
        TestWindow::settle();
    }
    D::click(picker->confirmButton());
    waitAnswered();
    EXPECT_EQ(top<ActivityOnlineShop>(), page);
    EXPECT_EQ(H::texts(), (QStringList{QStringLiteral("توجه"), QStringLiteral("تغییرات با موفقیت ذخیره شد.")}));
    const auto onlineOf = [](qint64 id) { return D::count("SELECT is_online FROM product WHERE product_id = ?", {id}); };
    // Tea went offline, rice came online and salt stayed as it was.
    EXPECT_EQ((QList<int>{onlineOf(tea), onlineOf(rice), onlineOf(salt)}), (QList<int>{0, 1, 1}));
    // Two rows are pending, tea and rice. Salt did not change, so it must not be queued for
    // sending again.
    EXPECT_EQ(D::count("SELECT count(*) FROM product WHERE send_to_server = 0"), 2);
}

TEST_F(ActivityOnlineShopTest, TheDashboardsModuleOpensTheHubAndTheHubItsFourPages)
{
    window().navi()->push(new ActivityMain(0));
    QAbstractButton* module = moduleEntry(QStringLiteral("آنلاین شاپ"));
    ASSERT_NE(module, nullptr);
    D::click(module);
    auto* page = top<ActivityOnlineShop>();
    ASSERT_NE(page, nullptr);
    // The hub is used only after its settings have arrived.
    ASSERT_TRUE(waitFor([page] { return page->loaded(); }));

    // Pairs each button with a check of the page type. The type of a qobject_cast is fixed at
    // compile time, so each target has its own small function.
    const QList<std::pair<QString, std::function<bool(QWidget*)>>> targets{
        {QStringLiteral("نمایش لیست فروشها"), [](QWidget* w) { return qobject_cast<ActivityOnlineSellList*>(w) != nullptr; }},
        {QStringLiteral("نمایش لیست نظرات"), [](QWidget* w) { return qobject_cast<ActivityOnlineComments*>(w) != nullptr; }},
        {QStringLiteral("اسلایدر تصاویر"), [](QWidget* w) { return qobject_cast<ActivityOnlineSliders*>(w) != nullptr; }},
        {QStringLiteral("کد تخفیف"), [](QWidget* w) { return qobject_cast<ActivityOnlineOffCodes*>(w) != nullptr; }},
    };
    for (const auto& [caption, isTarget] : targets) {
        SCOPED_TRACE(caption.toStdString());
        ASSERT_TRUE(H::press(caption, page));
        TestWindow::settle();
        EXPECT_TRUE(isTarget(currentPage()));
        // Closed before the next button is pressed, and the hub must then be on top again for the
        // next pass.
        window().navi()->closePage(currentPage());
        TestWindow::settle();
        EXPECT_EQ(top<ActivityOnlineShop>(), page);
    }
}
