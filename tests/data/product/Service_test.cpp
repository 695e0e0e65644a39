/*
 * Tests service records: tolerant number reading, the unit fallback, removal and price writes.
 * Rows are added through the fixture's helper, read back through Service or as raw rows, and
 * writes are also checked by their effect on send_to_server and the sync count. A removed service
 * keeps its row, so its name, unit and tax can still be read by id.
 */
#include <gtest/gtest.h>

#include "data/DB.h"
#include "data/sync/Sync.h"
#include "data/product/Service.h"
#include "support/AccountFixture.h"

namespace {

class ServiceTest : public AccountFixture {
protected:
    // Written the way the service form writes a new service.
    static void add(qint64 id, KeyValues values)
    {
        // The id goes in front of the caller's columns, so a test names just the fields it is
        // about.
        values.prepend({Service::ID, id});
        ASSERT_NE(DB::insert(Service::TABLE, values, true), 0) << DB::lastError().toStdString();
    }
    static QVariantMap row(qint64 id)
    {
        return DB::query("SELECT * FROM service WHERE service_id = ?", {id}).value(0);
    }
};

TEST_F(ServiceTest, InstanceReadsNumbersTolerantly)
{
    // The two prices use different digits and separators, Persian and Latin, and the tax is empty.
    // They must read as 12500, 20000 and 0.
    add(7000, {{Service::NAME, "نصب"}, {Service::FIX_PRICE, "۱۲٬۵۰۰"}, {Service::PRICE, "20,000"}, {Service::TAX, ""},
               {Service::UNIT, "ساعت"}, {Service::INVOICE_INFO, "شرح"}, {Service::INFO, "بیشتر"}});
    const Service_i s = Service::getInstance(7000);
    EXPECT_EQ(s.ID, 7000);
    EXPECT_EQ(s.NAME, "نصب");
    EXPECT_EQ(s.FIX_PRICE, 12500.0);
    EXPECT_EQ(s.PRICE, 20000.0);
    EXPECT_EQ(s.TAX, 0.0);
    EXPECT_EQ(s.UNIT, "ساعت");
    EXPECT_EQ(s.INVOICE_INFO, "شرح");
    EXPECT_EQ(s.INFO, "بیشتر");
    EXPECT_EQ(Service::getTax(7000), 0.0);
    EXPECT_EQ(Service::getPrice(7000, Service::PRICE), 20000.0);
    EXPECT_EQ(Service::getPrice(7000, Service::FIX_PRICE), 12500.0);

    const Service_i none = Service::getInstance(999);
    EXPECT_EQ(none.ID, 0);
    EXPECT_EQ(none.NAME, "");
    EXPECT_EQ(none.PRICE, 0.0);
    EXPECT_EQ(Service::getTax(999), 0.0);
    EXPECT_EQ(Service::getPrice(999, Service::PRICE), 0.0);
}

TEST_F(ServiceTest, UnitNameAndRemoval)
{
    add(7000, {{Service::NAME, "نصب"}, {Service::UNIT, "ساعت"}, {Service::TAX, "9"}});
    add(7001, {{Service::NAME, "حمل"}});
    struct Case {
        qint64 id;
        QString fallback;
        QString unit;
    };
    // The fallback is used when the service has no unit (7001) and when there is no such service
    // (999). It is returned as given, so an empty fallback gives an empty unit.
    const QList<Case> cases{{7000, "عدد", "ساعت"}, {7001, "عدد", "عدد"}, {7001, "", ""}, {999, "عدد", "عدد"}};
    for (const Case& c : cases)
        EXPECT_EQ(Service::getUnit(c.id, c.fallback), c.unit) << c.id;

    const int syncs = Sync::startCount();
    ASSERT_TRUE(Service::remove(7000));
    EXPECT_EQ(row(7000).value("remove").toInt(), 1);
    EXPECT_EQ(row(7000).value("send_to_server").toInt(), 0);
    EXPECT_EQ(Sync::startCount(), syncs + 1);
    EXPECT_EQ(row(7001).value("remove").toInt(), 0);
    // Documents keep what they show of a removed service.
    EXPECT_EQ(Service::getName(7000), "نصب");
    // The stored unit still wins over the fallback after removal.
    EXPECT_EQ(Service::getUnit(7000, "عدد"), "ساعت");
    EXPECT_EQ(Service::getTax(7000), 9.0);
    EXPECT_EQ(Service::getName(999), "");
}

TEST_F(ServiceTest, PriceWriteOnlyToPriceColumns)
{
    add(7000, {{Service::NAME, "نصب"}, {Service::PRICE, "10"}});
    // Marks the rows as sent first, so the 0 found after the price write comes from updatePrice.
    ASSERT_TRUE(DB::exec("UPDATE service SET send_to_server = 1"));
    const int syncs = Sync::startCount();
    ASSERT_TRUE(Service::updatePrice(7000, Service::PRICE, 12));
    EXPECT_EQ(row(7000).value("price").toString(), "12.0");
    EXPECT_EQ(row(7000).value("send_to_server").toInt(), 0);
    EXPECT_EQ(Sync::startCount(), syncs + 1);

    const QVariantMap before = row(7000);
    // Tax holds a number too, but it is not one of the price columns and is read through getTax.
    // In SQL "--" starts a comment, so the last name would cut off the rest of a statement it was
    // pasted into.
    for (const QString& column : {QString("name"), QString("tax"), QString("price = 0 --")}) {
        EXPECT_FALSE(Service::updatePrice(7000, column, 1)) << column.toStdString();
        EXPECT_EQ(Service::getPrice(7000, column), 0.0) << column.toStdString();
    }
    EXPECT_EQ(row(7000), before);
    EXPECT_EQ(Sync::startCount(), syncs + 1);
}

} // namespace
