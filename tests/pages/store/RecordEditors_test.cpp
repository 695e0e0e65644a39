/*
 * Drives the add and edit forms for stores, services and invoice costs the way a user would, then
 * checks both the form's reaction and the rows in the database. Each case carries a closure that
 * builds its page, the texts to type and the outcome to expect, and the fixture turns these into a
 * form that has been filled and saved. The first test covers refused input, where the form has to
 * stay open and nothing may be written. The second covers accepted input and reads the stored rows
 * back after its loop, so its checks depend on what the earlier cases saved.
 */
#include <functional>

#include "data/Tables.h"
#include "data/product/InvoiceCost.h"
#include "data/product/Service.h"
#include "data/product/Store.h"
#include "pages/product/ProductDriver.h"
#include "pages/store/ActivityAddOrEditStore.h"
#include "pages/record/RecordEditor.h"

namespace D = ProductDriver;

namespace {

using Fields = QList<std::pair<QString, QString>>;

class RecordEditorsTest : public ProductPageTest {
protected:
    // The form `page`, opened with the fields typed in and saved.
    RecordEditor* save(QWidget* page, const Fields& fields)
    {
        auto* form = D::push<RecordEditor>(page);
        // EXPECT, not ASSERT, because an ASSERT macro can't be used in a function that returns a
        // value.
        EXPECT_NE(form, nullptr);
        for (const auto& [label, text] : fields)
            D::retype(form, label, text);
        D::save(form);
        return form;
    }
    static int live(const QString& table)
    {
        // The table name is spliced in since SQL can't bind an identifier as a parameter.
        return D::count(QStringLiteral("SELECT count(*) FROM %1 WHERE remove = 0").arg(table));
    }
    static QString stored(const QString& table, const QString& column)
    {
        // Reads the row with the highest id. The value comes back as text, so an empty or NULL
        // column stays distinct from a stored 0.
        return DB::value(QStringLiteral("SELECT %1 FROM %2 ORDER BY id DESC LIMIT 1").arg(column, table)).toString();
    }
    static const NaviPages& pages() { return MyNavi::knownPages(); }
};

TEST_F(RecordEditorsTest, EmptyNamesAndPricesAreRefusedAndTheFieldsKept)
{
    struct Case {
        // A closure, so that the page is built when its case runs and not while the array is
        // filled.
        std::function<QWidget*()> open;
        QString table;
        Fields fields;
        QString message;
    };
    const Case cases[] = {
        {[] { return new ActivityAddOrEditStore(0); }, Store::TABLE, {{QStringLiteral("تلفن انبار"), QStringLiteral("021")}},
         QStringLiteral("عنوان انبار وارد نشده است.")},
        {[] { return pages().addOrEditService(0); }, Service::TABLE, {{QStringLiteral("قیمت"), QStringLiteral("20")}},
         QStringLiteral("عنوان خدمت وارد نشده است.")},
        {[] { return pages().addOrEditService(0); }, Service::TABLE, {{QStringLiteral("عنوان خدمت"), QStringLiteral("نصب")}},
         QStringLiteral("قیمت خدمت وارد نشده است.")},
        {[] { return pages().addOrEditInvoiceCost(0); }, InvoiceCost::TABLE, {{QStringLiteral("قیمت"), QStringLiteral("20")}},
         QStringLiteral("عنوان هزینه وارد نشده است.")},
        {[] { return pages().addOrEditInvoiceCost(0); }, InvoiceCost::TABLE,
         {{QStringLiteral("عنوان هزینه"), QStringLiteral("ارسال")}}, QStringLiteral("قیمت هزینه وارد نشده است.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // Counted per case and compared as a difference, because tables may already hold rows, as
        // the store table does with store 1.
        const int before = live(c.table);
        RecordEditor* form = save(c.open(), c.fields);
        EXPECT_EQ(DialogHelpers::takeMessage(), QStringLiteral("توجه\n") + c.message);
        // ASSERT, since the lines below read fields out of this form.
        ASSERT_TRUE(D::isOpen(form));
        // The texts are compared literally: 021 has to keep its leading zero.
        for (const auto& [label, text] : c.fields)
            EXPECT_EQ(DialogHelpers::field(label, form)->text(), text);
        EXPECT_EQ(live(c.table), before);
        // A refused form is still open, so the case closes it before the next one pushes its own.
        MyNavi::navi()->closePage(form);
        TestWindow::settle();
    }
}

TEST_F(RecordEditorsTest, OnlyANewStoreIsConfirmed)
{
    // Inserted with a name and no price. The edit case below types just the price, so the name has
    // to survive the save.
    const qint64 cost = DB::insert(InvoiceCost::TABLE, {{InvoiceCost::NAME, QStringLiteral("بسته بندی")}}, true);
    struct Case {
        QString what;
        std::function<QWidget*()> open;
        Fields fields;
        QString table;
        // True when the save leaves a dialog open after the form has closed.
        bool confirmed;
    };
    const Case cases[] = {
        {"a new store named by blanks", [] { return new ActivityAddOrEditStore(0); }, {{QStringLiteral("عنوان انبار"), QStringLiteral("   ")}},
         Store::TABLE, true},
        {"an edited store", [] { return new ActivityAddOrEditStore(1); }, {{QStringLiteral("آدرس انبار"), QStringLiteral("بازار")}},
         Store::TABLE, false},
        {"a new service", [] { return pages().addOrEditService(0); },
         {{QStringLiteral("عنوان خدمت"), QStringLiteral("نصب")}, {QStringLiteral("قیمت"), QStringLiteral("1,200")}}, Service::TABLE, false},
        {"a new invoice cost", [] { return pages().addOrEditInvoiceCost(0); },
         {{QStringLiteral("عنوان هزینه"), QStringLiteral("ارسال")}, {QStringLiteral("قیمت"), QStringLiteral("30")}}, InvoiceCost::TABLE, false},
        {"an edited invoice cost", [cost] { return pages().addOrEditInvoiceCost(cost); }, {{QStringLiteral("قیمت"), QStringLiteral("45")}},
         InvoiceCost::TABLE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        RecordEditor* form = save(c.open(), c.fields);
        EXPECT_FALSE(D::isOpen(form));
        // The same store page is expected to confirm with id 0, a new record, and to stay quiet
        // with id 1, an existing one.
        EXPECT_EQ(DialogHelpers::openDialogCount(), c.confirmed ? 1 : 0);
        closeDialogs();
    }
    // Three blanks pass the check for an empty name and are stored untrimmed.
    EXPECT_EQ(D::count(QStringLiteral("SELECT count(*) FROM store WHERE name = '   '")), 1);
    EXPECT_EQ(Store::getInstance(1).ADDRESS, QStringLiteral("بازار"));
    EXPECT_EQ(Store::getInstance(1).NAME, QStringLiteral("انبار اولیه"));
    EXPECT_EQ(InvoiceCost::getInstance(cost).PRICE, 45);
    EXPECT_EQ(InvoiceCost::getInstance(cost).NAME, QStringLiteral("بسته بندی"));
    // The cost price and the tax left empty are stored as 0; the price as its number.
    const Service_i service = Service::getInstance(stored(Service::TABLE, Service::ID).toLongLong());
    // One case adds a service, so the highest id is that row. Its price was typed as 1,200, and
    // the grouping comma must not reach the number.
    EXPECT_EQ(service.PRICE, 1200);
    // The text is checked besides the number because an empty text turned into a number would also
    // read as 0.
    EXPECT_FALSE(stored(Service::TABLE, Service::FIX_PRICE).isEmpty());
    EXPECT_EQ(service.FIX_PRICE, 0);
    EXPECT_FALSE(stored(Service::TABLE, Service::TAX).isEmpty());
    EXPECT_EQ(service.TAX, 0);
}

} // namespace
