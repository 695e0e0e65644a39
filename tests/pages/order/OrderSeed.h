/*
 * Base fixture for the order page tests: it fixes the clock and seeds and reads rows of the orderr
 * table. SetUp stops the clock after the page fixture is ready, and TearDown undoes login and
 * clock before the page fixture goes.
 */
#pragma once

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QTest>
#include <QTime>

#include "core/Clock.h"
#include "core/Common.h"
#include "core/MyDate.h"
#include "core/login/Login.h"
#include "data/DB.h"
#include "data/invoice/ListStruct.h"
#include "data/order/Order.h"
#include "kit/MyNavi.h"
#include "kit/NaviPages.h"
#include "support/DialogHelpers.h"
#include "support/PageFixture.h"

// Orders written as the pager and the sync write them, on a fixed clock; the owner is
// back for the next test.
class OrderPageTest : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        // Today is noon on 25 March 2024 in each test, so daysAgo gives the same dates on every
        // run.
        Clock::set(QDateTime(QDate(2024, 3, 25), QTime(12, 0)));
    }
    void TearDown() override
    {
        Login::setLogAsMarketer(false);
        Clock::reset();
        PageFixture::TearDown();
    }

    // The date `days` before today, as the entry page writes it.
    static QString daysAgo(int days) { return MyDate::dateAddDay(MyDate::currentDate(), -days) + QStringLiteral(" - 10:00:00"); }

    // byUser false writes the order as one that came from the server; true writes it as entered
    // here.
    static qint64 order(const QString& title, const KeyValues& extra = {}, bool byUser = true)
    {
        const qint64 id = DB::generateRandomNumber(Order::TABLE);
        EXPECT_NE(DB::insert(Order::TABLE, KeyValues{{Order::ID, id}, {Order::TITLE, title}, {"date_time", daysAgo(0)}} + extra,
                             byUser),
                  0)
            << DB::lastError().toStdString();
        return id;
    }

    static QString lines(const QList<ListStruct>& items)
    {
        // encode takes shared rows, so each item is copied into one. A list that cannot be encoded
        // becomes an empty string.
        ListRows rows;
        for (const ListStruct& item : items)
            rows.append(std::make_shared<ListStruct>(item));
        return ListStruct::encode(rows).value_or(QString());
    }

    static QString stored(qint64 id, const QString& column)
    {
        // The column name goes into the SQL text and cannot be bound, so pass only known names.
        return DB::value(QStringLiteral("SELECT %1 FROM orderr WHERE orderr_id = ?").arg(column), {id}).toString();
    }
};
