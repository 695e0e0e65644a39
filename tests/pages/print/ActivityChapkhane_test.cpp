/*
 * Walks the print centre as a user does: tap a tile, answer its one-button notice, pick records,
 * and land on the label page that receives the picked ids. The fixture's helpers cover the shared
 * parts, such as seeding sales, passing the notice, and storing or removing templates. Tiles are
 * looked up on the current page, so a test has to close what it opened before it taps the next
 * one. The removal test reads the setting table directly, because a removed template stays there
 * as a flagged row.
 */
#include <QAbstractButton>
#include <QTest>
#include <gtest/gtest.h>

#include "core/Common.h"
#include "core/MyDate.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/DB.h"
#include "kit/MyNavi.h"
#include "kit/MyPaper.h"
#include "kit/print/PrintPreview.h"
#include "pages/pickers/ActivitySelect.h"
#include "pages/pickers/ActivitySelectProduct.h"
#include "pages/print/ActivityChapLable.h"
#include "pages/print/ActivityChapkhane.h"
#include "pages/print/ActivityShippingLable.h"
#include "support/DialogHelpers.h"
#include "support/PageFixture.h"
#include "support/Screenshots.h"
#include "support/StockSeed.h"

using H = DialogHelpers;

namespace {

const QString kProducts = QStringLiteral("اتیکت کالا");
const QString kSales = QStringLiteral("برچسب آدرس پستی");
const QString kRemoveAll = QStringLiteral("حذف تمامی قالب های اتیکت کالا");

class ActivityChapkhaneTest : public PageFixture {
protected:
    ActivityChapkhane* openCentre() { return open(static_cast<ActivityChapkhane*>(MyNavi::knownPages().chapkhane())); }
    // The sales share one amount and time of day and differ by id, so the order seen on a label
    // page has to come from the picks.
    static qint64 sale()
    {
        return DB::insert(QStringLiteral("buy_sell"),
                          {{"seller_id", -1}, {"buyer_id", 0}, {"amount", "100"}, {"date_time", MyDate::currentDate() + " - 10:00:00"}},
                          true);
    }
    // Taps the tile and answers its one button; the notice's title and text.
    QStringList throughNotice(const QString& tile)
    {
        EXPECT_TRUE(H::press(tile, currentPage()));
        // The texts have to be read while the notice is still up, before its button is pressed.
        const QStringList notice = dialogTexts();
        EXPECT_EQ(H::buttons(), QStringList{QStringLiteral("باشه")});
        EXPECT_TRUE(H::press(QStringLiteral("باشه")));
        return notice;
    }
    // Gives -1 when no choice is stored, so a stored 0 can be told from a missing one.
    static qint64 chosenTemplate()
    {
        return MyPreferences::getPrefrences().getInt(Login::userKey(ActivityChapLable::chosenKey)).value_or(-1);
    }
    // storeNew() hands back the setting's key, not its id, so the id is looked up by that key. A
    // key with no row would give 0.
    static qint64 storeTemplate(const QString& name)
    {
        MyPaper paper;
        paper.name = name;
        const QString key = MyPaper::storeNew(paper);
        return DB::value(QStringLiteral("SELECT setting_id FROM setting WHERE setting_key = ?"), {key}).toLongLong();
    }
    // Expects the centre to be the current page. A failed ASSERT leaves this helper but not the
    // calling test, so later failures may follow from the first.
    void removeAllTemplates()
    {
        auto* settings = currentPage()->findChild<QAbstractButton*>(QStringLiteral("settingsBtn"));
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->toolTip(), QStringLiteral("تنظیمات"));
        QTest::mouseClick(settings, Qt::LeftButton);
        TestWindow::settle();
        EXPECT_EQ(dialogTexts().value(0), QStringLiteral("تنظیمات نمایش"));
        ASSERT_TRUE(H::tapRow(kRemoveAll));
        EXPECT_EQ(dialogTexts(), (QStringList{QStringLiteral("توجه"), QStringLiteral("عملیات با موفقیت انجام شد.")}));
        EXPECT_EQ(H::openDialogCount(), 1) << "the list closed under the message";
        closeDialogs();
    }
};

} // namespace

TEST_F(ActivityChapkhaneTest, EachTileLeadsThroughItsNoticeAndPickerToItsPageWithThePickedListInOrder)
{
    const qint64 first = sale();
    const qint64 second = sale();
    const qint64 third = sale();
    StockSeed::product({{Product::NAME, QStringLiteral("مداد")}});

    ActivityChapkhane* centre = openCentre();
    const QStringList tiles = H::buttons(centre);
    // Needed before the next check: with the product tile missing, indexOf gives -1, and a sales
    // tile at 0 would still pass as the one right after it.
    EXPECT_GE(tiles.indexOf(kProducts), 0);
    EXPECT_EQ(tiles.indexOf(kSales), tiles.indexOf(kProducts) + 1);
    Screenshots::saveAtSizes(window().window(), QStringLiteral("chapkhane"));

    EXPECT_EQ(throughNotice(kSales), (QStringList{QStringLiteral("انتخاب فروش"),
                                                  QStringLiteral("از منوی بعد فروش\u200Cهای مورد نظر را انتخاب کنید.")}));
    ASSERT_NE(top<ActivitySelect>(), nullptr);
    // Picked in neither rising nor falling id order, so a page that sorted the ids would fail the
    // comparison below.
    choose({third, first, second});
    auto* labels = top<ActivityShippingLable>();
    ASSERT_NE(labels, nullptr);
    EXPECT_EQ(labels->buySellIds(), (QList<qint64>{third, first, second}));
    window().navi()->closePage(labels);
    TestWindow::settle();

    EXPECT_EQ(throughNotice(kProducts), (QStringList{QStringLiteral("انتخاب کالا"),
                                                     QStringLiteral("از منوی بعد کالاهای مورد نظر را انتخاب کنید.")}));
    auto* picker = top<ActivitySelectProduct>();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([picker] { return picker->showsList(); }));
    QWidget* line = picker->lineWidget(0);
    ASSERT_NE(line, nullptr);
    QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(line->width() / 2, 6));
    TestWindow::settle();
    picker->confirm();
    TestWindow::settle();
    auto* products = top<ActivityChapLable>();
    ASSERT_NE(products, nullptr);
    EXPECT_TRUE(H::buttons(products).contains(QStringLiteral("کالای انتخاب شده: 1 مورد")));
}

TEST_F(ActivityChapkhaneTest, LeavingAPickerOpensNothing)
{
    sale();
    ActivityChapkhane* centre = openCentre();
    for (const QString& tile : {kSales, kProducts}) {
        SCOPED_TRACE(tile.toStdString());
        throughNotice(tile);
        QWidget* picker = currentPage();
        // Without this check, a tile that opened nothing would have the centre itself closed
        // below.
        ASSERT_NE(picker, centre);
        window().navi()->closePage(picker);
        TestWindow::settle();
        EXPECT_EQ(currentPage(), centre);
    }
}

TEST_F(ActivityChapkhaneTest, RemovingAllTemplatesMarksTheLiveOnesAsTheUsersChangeAndForgetsTheChoice)
{
    const qint64 kept = storeTemplate(QStringLiteral("برچسب ۱"));
    const qint64 other = storeTemplate(QStringLiteral("برچسب ۲"));
    const qint64 gone = storeTemplate(QStringLiteral("قدیمی"));
    const qint64 unrelated = DB::insert(QStringLiteral("setting"), {{"setting_key", "seller_name"}, {"setting_value", "x"}}, true);
    // The comparison yields 1 for the row `gone` and 0 for the rest, so one statement sets the
    // removed flag across the table. Sent is 1 and the stamp 0 everywhere, so a row touched by the
    // removal shows it in both columns.
    ASSERT_TRUE(DB::exec(QStringLiteral("UPDATE setting SET remove = (setting_id = ?), send_to_server = 1, update_time_milli = 0"), {gone}));
    MyPreferences::getPrefrences().setInt(Login::userKey(ActivityChapLable::chosenKey), kept);

    openCentre();
    removeAllTemplates();
    // Removed, unsent, stamped.
    const auto state = [](qint64 id) {
        // The third column is 1 for a stamp above 0, so a live template reads 0, 1, 0 before the
        // removal and 1, 0, 1 after it. An id with no row gives an empty list, which matches none
        // of the expectations.
        const QVariantList row = DB::queryLists(QStringLiteral("SELECT CAST(remove AS INTEGER), CAST(send_to_server AS INTEGER), "
                                                               "CAST(update_time_milli AS INTEGER) > 0 FROM setting WHERE setting_id = ?"),
                                                {id})
                                     .value(0);
        QList<qint64> values;
        for (const QVariant& value : row)
            values << value.toLongLong();
        return values;
    };
    for (const qint64 id : {kept, other})
        EXPECT_EQ(state(id), (QList<qint64>{1, 0, 1})) << id;
    EXPECT_EQ(state(gone), (QList<qint64>{1, 1, 0})) << "a removed row stays as it was";
    EXPECT_EQ(state(unrelated), (QList<qint64>{0, 1, 0}));
    // The choice is overwritten with 0 and not dropped, which would read as -1.
    EXPECT_EQ(chosenTemplate(), 0);

    // The removed rows are still in the table, so an empty picker shows that it leaves them out.
    Common::openActivity(MyNavi::knownPages().select({.kind = "lable_settings", .onPicked = [](const QList<qint64>&) {}}));
    TestWindow::settle();
    auto* picker = top<ActivitySelect>();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->shownRows().isEmpty());
    window().navi()->closePage(picker);
    TestWindow::settle();

    // With nothing left to remove it still says so.
    removeAllTemplates();
}

TEST_F(ActivityChapkhaneTest, FromTheDashboardTwoSalesReachThePreview)
{
    const qint64 first = sale();
    const qint64 second = sale();
    open(MyNavi::knownPages().main(0));
    QAbstractButton* module = moduleEntry(QStringLiteral("چاپخونه"));
    ASSERT_NE(module, nullptr);
    QTest::mouseClick(module, Qt::LeftButton);
    TestWindow::settle();
    ASSERT_NE(top<ActivityChapkhane>(), nullptr);
    throughNotice(kSales);
    choose({second, first});
    auto* labels = top<ActivityShippingLable>();
    ASSERT_NE(labels, nullptr);
    EXPECT_EQ(labels->buySellIds(), (QList<qint64>{second, first}));
    auto* preview = labels->findChild<PrintPreview*>();
    // Waits for the drawing as well as the page count, since the screenshot needs a finished
    // sheet. Both sales fit on one page.
    ASSERT_TRUE(QTest::qWaitFor([preview] { return preview->pageCount() == 1 && preview->drawnPages() == 1; }, 10000));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("shipping_lable_preview"));
}
