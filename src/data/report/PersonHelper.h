#pragma once

#include <QString>

#include "data/person/Person.h"
#include "data/report/Report.h"

class LedgerQuery;

// The person side of the reports: persons, buys and sales, payments and receipts, debtors
// and creditors. Each operation runs in its run's mode: totals adds to the person totals,
// list fills the detail rows, or the export rows with isExcel (header row first), and
// touches no total. Reads go through the calling thread's connection, which in a totals
// pass is the in-memory copy.
class PersonHelper {
public:
    // Totals: personCount (with a period, the persons added in it). List "person_list".
    static void getPersons(ReportRun& run);
    // Totals: buyTotal, sellTotal. List "buy" or "sell", oldest first.
    static void buy_sell(ReportRun& run);
    // Totals: payTotal, reciveTotal. List "pay" or "recive"; is_pay names the receiver.
    static void pay_recive(ReportRun& run, bool is_pay = false);
    // Totals: debtors, creditors and the four largest dealings. List "person_by_debt" or
    // "person_by_request", empty while the period has days.
    static void personByDebt(ReportRun& run);

    // A record whose SELL, BUY, PAY and RECEIVE hold the person's dealings over the days
    // start to end (yyyyMMdd; both 0: every day) of the selected year.
    static Person_i getPersonTransactionInLongDate(qint64 personId, qint64 start, qint64 end);

    // The row makers. An Excel maker given the identifier 0 puts the header row in front.
    static ReportDetailStruct& getPersonCusrorForListArray(ReportRun& run, qint64 personId, const QString& name);
    static void getPersonForExcel(ReportRun& run, qint64 personId);
    // One invoice of the query `SELECT buy_sell_id, buyer_id, seller_id, amount, date_time`.
    static ReportDetailStruct& getBuySellCusrorForListArray(ReportRun& run, const LedgerQuery& invoice,
                                                            const QHash<qint64, QString>& names);
    static void getBuySellForExcel(ReportRun& run, qint64 buySellId);
    // One payment of the query `SELECT id, payer_id, receiver_id, amount, date_time`.
    static ReportDetailStruct& getPayReciveCusrorForListArray(ReportRun& run, const LedgerQuery& payment,
                                                              const QHash<qint64, QString>& names, bool is_pay);
    static void getPayReciveForExcel(ReportRun& run, qint64 payReciveId, bool is_pay = false);
};
