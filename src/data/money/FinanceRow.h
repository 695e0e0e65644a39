#pragma once

#include <QtGlobal>

// The four kinds of money records of the finance tab, in the order of its segments.
enum class FinanceSegment { Costs = 0, Cheques = 1, Funds = 2, Accounts = 3 };

// One listed cost, cheque, fund or bank account: numbers and identifiers read in one pass,
// the fields of the other kinds left 0. Its texts stay in its read's FinanceCells, at
// `cells`, and are made when it is drawn or searched: 100 000 rows hold no text each.
struct FinanceRow {
    qint64 id = 0;
    double amount = 0;  // a cost's or a cheque's amount, a fund's balance
    qint64 group = 0;   // a cost's group
    qint64 payer = 0;
    qint64 receiver = 0;
    qint64 transferTo = 0;
    qint64 dateKey = 0; // the date the segment sorts by (a cost's date_time, a cheque's due date) as MyDate reads it
    int state = 0;      // is_passed
    int cells = 0;      // the row's place among its read's cells
};
