#pragma once

#include <QString>

#include "data/DB.h"
#include "data/money/Deposit.h"
#include "data/money/FundAcc.h"
#include "data/money/Withdrawal.h"
#include "data/person/Person.h"
#include "data/person/Pay_Recive.h"

// Rows written the way the finance, person and invoice forms write them.
namespace MoneySeed {

inline qint64 fund(const QString& name, int type = FundAcc::TYPE_FUND)
{
    return DB::insert(FundAcc::TABLE, {{FundAcc::TYPE, type}, {FundAcc::NAME, name}}, true);
}

inline qint64 person(const QString& name)
{
    return DB::insert(Person::TABLE, {{Person::NAME, name}}, true);
}

// A movement on one fund; `links` adds its link columns (or a year).
inline qint64 move(const QString& table, qint64 fundId, double price, KeyValues links = {})
{
    KeyValues values{{Deposit::FUND_ACC_ID, fundId}, {Deposit::PRICE, price}, {Tables::DATE_TIME, QStringLiteral("1403/01/01 10:00")}};
    values += links;
    const qint64 id = DB::insert(table, values, true);
    FundAcc::update(fundId);
    return id;
}

struct Transfer {
    qint64 withdrawal = 0;
    qint64 deposit = 0;
};

// Both identifiers are drawn first so that each half names the other.
inline Transfer transfer(qint64 from, qint64 to, double price)
{
    const Transfer t{.withdrawal = DB::generateRandomNumber(Withdrawal::TABLE),
                     .deposit = DB::generateRandomNumber(Deposit::TABLE)};
    move(Withdrawal::TABLE, from, price, {{Withdrawal::ID, t.withdrawal}, {Withdrawal::DEPOSIT_ID, t.deposit}});
    move(Deposit::TABLE, to, price, {{Deposit::ID, t.deposit}, {Deposit::WITHDRAWAL_ID, t.withdrawal}});
    return t;
}

struct Payment {
    qint64 payer = 0;
    qint64 receiver = 0;
    qint64 fund = 0;
    double amount = 0;
    qint64 buySell = 0;
};

// As an invoice save: the row flagged, then the flagged rows brought up to date.
inline qint64 pay(const Payment& p)
{
    const qint64 id = DB::insert(Pay_Recive::TABLE,
                                 {{Pay_Recive::PAYER_ID, p.payer},
                                  {Pay_Recive::RECEIVER_ID, p.receiver},
                                  {Pay_Recive::FUND_ACC_ID, p.fund},
                                  {Pay_Recive::AMOUNT, p.amount},
                                  {Pay_Recive::BUY_SELL_ID, p.buySell},
                                  {Tables::DATE_TIME, QStringLiteral("1403/01/02 09:30")},
                                  {Tables::MUST_UPDATE, QStringLiteral("1")}},
                                 true);
    Pay_Recive::mustUpdate();
    return id;
}

// As an invoice save that edits a payment line.
inline void edit(qint64 id, const Payment& p)
{
    DB::update(Pay_Recive::TABLE,
               {{Pay_Recive::PAYER_ID, p.payer},
                {Pay_Recive::RECEIVER_ID, p.receiver},
                {Pay_Recive::FUND_ACC_ID, p.fund},
                {Pay_Recive::AMOUNT, p.amount},
                {Tables::MUST_UPDATE, QStringLiteral("1")}},
               {{Pay_Recive::ID, id}}, true);
    Pay_Recive::mustUpdate();
}

inline QString text(const QString& sql, const QVariantList& params = {})
{
    return DB::value(sql, params).toString();
}

inline qint64 count(const QString& sql, const QVariantList& params = {})
{
    return DB::value(sql, params).toLongLong();
}

} // namespace MoneySeed
