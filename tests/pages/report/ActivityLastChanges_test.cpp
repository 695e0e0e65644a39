/*
 * Checks the log of latest changes: how it is reached, how rows from many tables are worded,
 * ordered and filtered, which page each row opens, and who may see it. Records are written
 * straight to the database with fixed times, the page is opened, and the tests wait for its read
 * to finish before looking. Most checks compare the page's own list of texts instead of its
 * widgets, because rows out of view are not built. The boxes are toggles whose state carries over
 * from step to step, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include "app/ActivityMain.h"
#include "core/Common.h"
#include "data/Access.h"
#include "data/DB.h"
#include "kit/MyAppBar.h"
#include "kit/MyCheckBox.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "pages/report/ActivityLastChanges.h"
#include "pages/report/ChangeLogRow.h"
#include "support/DialogHelpers.h"
#include "support/ListSearch.h"
#include "support/PageFixture.h"
#include "support/Screenshots.h"

using H = DialogHelpers;

namespace {

// A fixed id, so that sales, payments and cheques can name this person as a party.
constexpr qint64 kAli = 5000;

class ActivityLastChangesTest : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        // Clears the people and accounts that exist from the start, which would otherwise add rows
        // to the log and break the exact comparisons.
        DB::exec(QStringLiteral("DELETE FROM person"));
        DB::exec(QStringLiteral("DELETE FROM fund_acc"));
        // Inserted at 1000 and updated at 3000, so this person appears as an edited row in each
        // test that may see the whole log.
        add("person", {{"person_id", kAli}, {"name", QStringLiteral("علی")}, {"update_time_milli", "3000"}});
    }

    // A row inserted at time 1000; an update_time_milli given makes it an edited row. Its
    // identifier is given or drawn.
    static qint64 add(const char* table, KeyValues values)
    {
        // The default times go in front, so a time given by the caller comes after them and takes
        // effect.
        values.prepend({"insert_time_milli", "1000"});
        values.prepend({"update_time_milli", "1000"});
        const QString idColumn = QString::fromLatin1(table) + QStringLiteral("_id");
        // A result of 0 counts as a failure only when the id was drawn. One case inserts a person
        // whose id is 0 on purpose.
        const bool given = std::any_of(values.cbegin(), values.cend(), [&](const KeyValue& kv) { return kv.key == idColumn; });
        const qint64 id = DB::insert(QString::fromLatin1(table), values, true);
        EXPECT_TRUE(given || id != 0) << table;
        return id;
    }

    ActivityLastChanges* openFromTile()
    {
        MyNavi::navi()->push(new ActivityMain(0));
        EXPECT_TRUE(dashboardEntriesShown());
        for (QAbstractButton* entry : currentPage()->findChildren<QAbstractButton*>(QStringLiteral("listEntry"))) {
            // The entries share one object name, so the title tells them apart. If none matches,
            // nothing is clicked and opened() reports the wrong page.
            if (entry->findChild<MyText*>(QStringLiteral("entryTitle"))->shownText() == QStringLiteral("لیست آخرین تغییرات")) {
                QTest::mouseClick(entry, Qt::LeftButton);
                break;
            }
        }
        return opened();
    }
    ActivityLastChanges* openFor(const QString& user)
    {
        // An empty user asks for everybody's changes, a name for that member's only.
        Common::openActivity(MyNavi::knownPages().lastChanges(user));
        return opened();
    }
    // The log on top once its read is in.
    ActivityLastChanges* opened()
    {
        // The new page has to be on top before it is cast. On a wrong page this records a failure
        // and returns null, so callers assert the result before using it.
        TestWindow::settle();
        auto* page = top<ActivityLastChanges>();
        EXPECT_NE(page, nullptr);
        if (page != nullptr)
            waitRead(page);
        return page;
    }
    static void waitRead(ActivityLastChanges* page)
    {
        // First the read must end, then the pending events run so that the widgets match the new
        // rows.
        EXPECT_TRUE(QTest::qWaitFor([page] { return !page->loading(); }, 5000));
        TestWindow::settle();
    }
    static QStringList shown(ActivityLastChanges* page)
    {
        QStringList texts;
        // Goes through the filtered list and words each row as the page does, so rows below the
        // visible part are included.
        for (const ChangeRow& row : page->arrayToShow())
            texts << page->texts().text(row);
        return texts;
    }
    static void tick(ActivityLastChanges* page, const QString& title)
    {
        for (MyCheckBox* box : page->findChildren<MyCheckBox*>()) {
            if (box->caption() != nullptr && H::plain(box->caption()->text()) == title) {
                // Flips the box whatever its state, so a second call with the same title undoes
                // the first. Changing a box may start a new read, hence the wait.
                box->toggle();
                waitRead(page);
                return;
            }
        }
        ADD_FAILURE() << "no box " << title.toStdString();
    }
    static void search(ActivityLastChanges* page, const QString& text)
    {
        typeInSearch(page->appBar(), text);
        EXPECT_TRUE(QTest::qWaitFor([page, text] { return page->searchText() == text; }));
        // The text reaches the page before the list has followed it, so this gives the filtering
        // time to finish.
        QTest::qWait(400);
        TestWindow::settle();
    }
};

TEST_F(ActivityLastChangesTest, FromTheDashboardTileFilteredByKindSectionAndSearch)
{
    // The parties decide the wording: with this person as buyer and -1 as seller, the row reads as
    // a sale to the person.
    add("buy_sell", {{"buyer_id", kAli}, {"seller_id", -1}, {"update_time_milli", "5000"}});
    const qint64 tea = add("product", {{"name", QStringLiteral("چای")}, {"update_time_milli", "4000"}});
    // An opening stock movement, written without a name of its own, goes by its product's.
    add("in_out", {{"product_id", tea}, {"input", 2}, {"update_time_milli", "3500"}});
    // Keeps the default time 1000, which puts it last, and is worded as a deletion because of the
    // remove flag.
    add("cost", {{"name", QStringLiteral("اجاره علی")}, {"remove", 1}});
    ActivityLastChanges* page = openFromTile();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->appBar()->titleText()->text(), QStringLiteral("لیست آخرین تغییرات"));
    // Newest change first: 5000, 4000, 3500, 3000, 1000.
    const QStringList all{QStringLiteral("ویرایش فروش: علی"), QStringLiteral("ویرایش کالا: چای"), QStringLiteral("ویرایش ورودی: چای"),
                          QStringLiteral("ویرایش شخص: علی"), QStringLiteral("حذف هزینه: اجاره علی")};
    EXPECT_EQ(shown(page), all);
    EXPECT_TRUE(H::hasText(QStringLiteral("ویرایش ورودی: چای"), page)) << "the row's own text";
    // A row widget is named after its table and record id; the second entry is the product.
    EXPECT_NE(page->findChild<ChangeLogRow*>(QStringLiteral("change_product_%1").arg(page->arrayToShow().at(1).id)), nullptr);
    Screenshots::saveAtSizes(window().window(), QStringLiteral("last_changes"));

    // Switching off the edited kind takes away four of the five rows and leaves the deletion.
    tick(page, QStringLiteral("ویرایش شده"));
    EXPECT_EQ(shown(page), QStringList{QStringLiteral("حذف هزینه: اجاره علی")});
    // The search keeps the kind filter in force, and the kind filter the search.
    search(page, QStringLiteral("علی"));
    EXPECT_EQ(shown(page), QStringList{QStringLiteral("حذف هزینه: اجاره علی")});
    tick(page, QStringLiteral("ویرایش شده"));
    // With edited rows back, the search still holds: the two rows about the product do not contain
    // the name and stay out.
    EXPECT_EQ(shown(page), (QStringList{QStringLiteral("ویرایش فروش: علی"), QStringLiteral("ویرایش شخص: علی"),
                                        QStringLiteral("حذف هزینه: اجاره علی")}));
    // The cost goes with the finance section, but the sale stays. It disappears only with the
    // people section two steps on.
    tick(page, QStringLiteral("امور مالی"));
    EXPECT_EQ(shown(page), (QStringList{QStringLiteral("ویرایش فروش: علی"), QStringLiteral("ویرایش شخص: علی")}));
    tick(page, QStringLiteral("اشخاص"));
    EXPECT_TRUE(shown(page).isEmpty());
    const QStringList products{QStringLiteral("ویرایش کالا: چای"), QStringLiteral("ویرایش ورودی: چای")};
    // Only the products section is still on here, so the search chooses between the product and
    // its movement.
    search(page, QStringLiteral("ورودی: چای"));
    EXPECT_EQ(shown(page), QStringList{products.last()}) << "a movement is searched by its item's name";
    search(page, QString());
    EXPECT_EQ(shown(page), products);
    tick(page, QStringLiteral("کالاها"));
    // With all three sections off even the unfiltered list is empty. The kinds work differently:
    // at the end of the test all of them are off, yet arrayAll still has its five rows.
    EXPECT_TRUE(page->arrayAll().isEmpty());
    EXPECT_TRUE(H::hasText(QStringLiteral("موردی یافت نشد"), page));
    // Toggles the three sections back on. The kinds are all on at this point, so the loop after it
    // switches them all off.
    for (const QString& section : {QStringLiteral("اشخاص"), QStringLiteral("کالاها"), QStringLiteral("امور مالی")})
        tick(page, section);
    for (const QString& kind : {QStringLiteral("افزوده شده"), QStringLiteral("ویرایش شده"), QStringLiteral("حذف شده")})
        tick(page, kind);
    EXPECT_TRUE(shown(page).isEmpty());
    EXPECT_TRUE(H::hasText(QStringLiteral("موردی یافت نشد"), page));
    EXPECT_EQ(page->arrayAll().size(), all.size());
}

TEST_F(ActivityLastChangesTest, ARowOpensItsRecordsPage)
{
    // One record to insert and the class name of the page its row must open.
    struct Case {
        const char* table;
        KeyValues values;
        const char* page;   // none: nothing opens
    };
    // Some tables lead to different pages by content: type 1 or 2 for fund_acc,
    // is_advanced_product for products. The people with ids 0 and -1 open nothing, while a removed
    // withdrawal still opens its page.
    const QList<Case> cases{
        {"person", {{"name", QStringLiteral("رضا")}}, "ActivityViewPerson"},
        {"person", {{"person_id", 0}, {"name", QStringLiteral("هیچ")}}, nullptr},
        {"person", {{"person_id", -1}, {"name", QStringLiteral("خودم")}}, nullptr},
        {"buy_sell", {{"buyer_id", kAli}, {"seller_id", -1}, {"amount", 10}}, "ActivityViewBuySell"},
        {"pay_recive", {{"payer_id", kAli}, {"receiver_id", -1}, {"amount", 10}}, "ActivityViewPayResive"},
        {"cheque", {{"payer_id", kAli}, {"receiver_id", -1}, {"amount", 10}}, "ActivityViewCheque"},
        {"cost", {{"name", QStringLiteral("اجاره")}, {"price", 10}}, "ActivityViewCost"},
        {"fund_acc", {{"name", QStringLiteral("دخل")}, {"type", 1}}, "ActivityViewFund"},
        {"fund_acc", {{"name", QStringLiteral("ملت")}, {"type", 2}}, "ActivityViewAcc"},
        {"deposit", {{"price", 10}}, "ActivityViewDeposit"},
        {"withdrawal", {{"price", 10}, {"remove", 1}}, "ActivityViewWithdrawal"},
        {"product", {{"name", QStringLiteral("چای")}}, "ActivityViewProduct_normal"},
        {"product", {{"name", QStringLiteral("پیراهن")}, {"is_advanced_product", 1}}, "ActivityViewProduct_advanced"},
        {"sku", {{"name", QStringLiteral("پیراهن آبی")}}, "ActivityViewSKU"},
        {"in_out", {{"name", QStringLiteral("ورود")}, {"input", 1}}, "ActivityViewInOut"},
        {"back_buy_sell", {{"buyer_id", kAli}, {"seller_id", -1}, {"amount", 10}}, "ActivityViewBackFromBuySell"},
    };
    // Runs parallel to cases, so one index finds both the record and its expected page. All
    // records are inserted before the log opens, and one page serves every case.
    QList<qint64> ids;
    for (const Case& c : cases)
        ids << add(c.table, c.values);
    ActivityLastChanges* page = openFor({});
    ASSERT_NE(page, nullptr);
    for (qsizetype at = 0; at < cases.size(); ++at) {
        const Case& c = cases.at(at);
        SCOPED_TRACE(std::string(c.table) + " " + (c.page != nullptr ? c.page : "nothing"));
        auto* row = page->findChild<ChangeLogRow*>(QStringLiteral("change_%1_%2").arg(QLatin1String(c.table)).arg(ids.at(at)));
        if (row == nullptr) {
            // Rows below the fold are not built: open the row through the page as its tap does.
            const auto found = std::find_if(page->arrayToShow().cbegin(), page->arrayToShow().cend(), [&](const ChangeRow& r) {
                return r.table() == QLatin1String(c.table) && r.id == ids.at(at);
            });
                // Checked before the iterator is dereferenced, so a record missing from the log
                // ends the test here.
                ASSERT_NE(found, page->arrayToShow().cend());
            ActivityLastChanges::handelClick(*found);
        } else {
            QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() / 2, row->height() / 2));
        }
        TestWindow::settle();
        if (c.page == nullptr) {
            // The log itself must still be on top when a row leads nowhere.
            EXPECT_EQ(currentPage(), page);
            continue;
        }
        ASSERT_NE(currentPage(), page);
        EXPECT_STREQ(currentPage()->metaObject()->className(), c.page);
        // Returns to the log, since each case starts from it and looks for its row there.
        MyNavi::navi()->closePage(currentPage());
        TestWindow::settle();
        ASSERT_EQ(currentPage(), page);
    }
}

TEST_F(ActivityLastChangesTest, AnEditMadeElsewhereShowsOnReturn)
{
    ActivityLastChanges* page = openFor({});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(shown(page), QStringList{QStringLiteral("ویرایش شخص: علی")});
    // Changes the table directly while the log is open. Nothing here asks the page to reload, so
    // it has to notice the change and show the new name within five seconds.
    DB::update("person", {{"name", QStringLiteral("علی اکبری")}}, {{"person_id", kAli}}, true);
    EXPECT_TRUE(QTest::qWaitFor([page] { return shown(page) == QStringList{QStringLiteral("ویرایش شخص: علی اکبری")}; }, 5000));
}

TEST_F(ActivityLastChangesTest, OnlyAdministratorsSeeIt)
{
    // Inserted and updated by the same member at the same time, so it reads as a new person and
    // not as an edited one.
    add("person", {{"name", QStringLiteral("ناصر")}, {"insert_by_user", "staff1"}, {"update_by_user", "staff1"}});
    staff({{"admin", 0}});
    ActivityLastChanges* page = openFor({});
    ASSERT_NE(page, nullptr);
    // Without the right the page still opens, but it holds no rows and no filter boxes, only the
    // notice.
    EXPECT_TRUE(page->arrayAll().isEmpty());
    EXPECT_EQ(page->findChild<MyCheckBox*>(), nullptr);
    EXPECT_TRUE(H::hasText(QStringLiteral("دسترسی محدود"), page));
    // The page is closed before the right changes, so the next one is built with the new right.
    MyNavi::navi()->closePage(page);
    TestWindow::settle();

    // A staff member with the admin right sees one member's changes on the same page.
    Access::setValue(QStringLiteral("admin"), 1);
    page = openFor(QStringLiteral("staff1"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->appBar()->titleText()->text(), QStringLiteral("لیست آخرین تغییرات"));
    // Three kinds and three sections.
    EXPECT_EQ(page->findChildren<MyCheckBox*>().size(), 6);
    // The person added in SetUp was not entered by staff1 and must be missing.
    EXPECT_EQ(shown(page), QStringList{QStringLiteral("شخص جدید: ناصر")});
}

} // namespace
