#pragma once

#include <QHash>
#include <QString>

#include <optional>

#include "data/money/Cheque.h"
#include "data/money/Cost.h"
#include "data/money/FundAcc.h"
#include "data/money/FundMove.h"
#include "data/report/Report.h"

// The money side of the reports: invoice costs, costs, cheques, deposits and withdrawals,
// funds and bank accounts. Each operation runs in its run's mode: totals adds to the
// financial totals, list fills the detail rows, or the export rows with isExcel (header
// row first), and touches no total. Reads go through the calling thread's connection,
// which in a totals pass is the in-memory copy.
class FinancialHelper {
public:
    // Totals: invoiceCostTotal. List "invoice_cost". Both take a line by its document day.
    static void invoiceCost(ReportRun& run);
    // Totals: costTotal, a cost spread over days counting its share of the period's days.
    // List "cost".
    static void costs(ReportRun& run);
    // Totals: paid, received and passed-on cheques by the day entered. List "cheque_list",
    // "payed_cheque", "recived_cheque" or "transfer_cheque".
    static void chequeList(ReportRun& run);
    // Totals: dueChequeInCount, dueChequeOutCount by the due day. List
    // "cheque_list_due_date_in" or "cheque_list_due_date_out".
    static void chequeListForDueDate(ReportRun& run);
    // Totals: withdrawalFromFund, withdrawalFromAcc. List "withdrawal_from_fund" or
    // "withdrawal_from_acc".
    static void allWithdrawalToFundAcc(ReportRun& run);
    // Totals: depositToFund, depositToAcc. List "deposit_to_fund" or "deposit_to_acc".
    static void allDepositToFundAcc(ReportRun& run);
    // Totals: fundCount (with a period, the funds opened in it). List "fund_list".
    static void fundList(ReportRun& run);
    // Totals: accCount (with a period, the accounts opened in it). List "acc_list".
    static void accList(ReportRun& run);

    // The part of a cost's price that falls in the period: all of it without a period; for
    // a cost spread over days, its daily share for each of its days in the period; else
    // all of it when its day is in the period. Nothing: a cost dated outside the period.
    static std::optional<double> costAmount(const Cost_i& cost, const ReportPeriod& period);

    // The row makers. An Excel maker given the identifier 0 puts the header row in front.
    static ReportDetailStruct& getCostCusrorForListArray(ReportRun& run, const Cost_i& cost, double amount);
    static void getCostForExcel(ReportRun& run, qint64 costId, double amount);
    static ReportDetailStruct& getChequeCusrorForListArray(ReportRun& run, const Cheque_i& cheque,
                                                           const QHash<qint64, QString>& names);
    static void getChequeForExcel(ReportRun& run, qint64 chequeId);
    static ReportDetailStruct& getWithdrawalCusrorForListArray(ReportRun& run, const FundMove_i& move,
                                                               const QString& fundName);
    static void getWithdrawalCusrorForExcel(ReportRun& run, qint64 withdrawalId);
    static ReportDetailStruct& getDepositCusrorForListArray(ReportRun& run, const FundMove_i& move,
                                                            const QString& fundName);
    static void getDepositCusrorForExcel(ReportRun& run, qint64 depositId);
    static ReportDetailStruct& getFundCusrorForListArray(ReportRun& run, const FundAcc_i& fund);
    static void getFundForExcel(ReportRun& run, qint64 fundAccId);
    static ReportDetailStruct& getAccCusrorForListArray(ReportRun& run, const FundAcc_i& acc);
    static void getAccForExcel(ReportRun& run, qint64 fundAccId);
};
