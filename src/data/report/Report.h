#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "data/Formater.h"
#include "data/G.h"
#include "data/excel/ExcelRow.h"
#include "data/report/ReportDetailStruct.h"

// The period of a report in its two forms, 0 where unbounded: local midnights in
// milliseconds (from the first day to the day after the last) and yyyyMMdd days, both
// inclusive.
struct ReportPeriod {
    qint64 fromMilli = 0;
    qint64 toMilli = 0;
    qint64 fromDate = 0;
    qint64 toDate = 0;

    bool hasTime() const { return fromMilli >= 1 && toMilli >= 1; }
    bool hasDate() const { return fromDate >= 1 && toDate >= 1; }
    // Whether a day counts in the totals (hasTime) or in a list (hasDate): always when
    // that form is unbounded.
    bool totalsTake(qint64 day) const { return !hasTime() || inDays(day); }
    bool listTakes(qint64 day) const { return !hasDate() || inDays(day); }

private:
    bool inDays(qint64 day) const { return day >= fromDate && day <= toDate; }
};

// Which persons, products, services and cost groups count; a list is read only while its
// "all" flag is off.
struct ReportSelection {
    bool allPersons = true;
    bool allProducts = true;
    bool allServices = true;
    bool allCostGroups = true;
    QList<qint64> selectedPersons;
    QStringList selectedProducts;  // product keys: "product12", "sku7"
    QList<qint64> selectedServices;
    QList<qint64> selectedCostGroups;

    bool personPasses(qint64 id) const { return allPersons || selectedPersons.contains(id); }
    bool productPasses(const QString& key) const { return allProducts || selectedProducts.contains(key); }
};

// The totals of the reports tab: counts, amounts in the account's currency, quantities in
// main units.
struct ReportTotals {
    qint64 personCount = 0;
    double buyTotal = 0;
    double sellTotal = 0;
    double payTotal = 0;
    double reciveTotal = 0;
    qint64 debtorCount = 0;
    double debtorTotal = 0;
    qint64 creditorCount = 0;
    double creditorTotal = 0;
    double mostBuy = 0;
    QString mostBuyName;
    double mostSell = 0;
    QString mostSellName;
    double mostPay = 0;
    QString mostPayName;
    double mostRecive = 0;
    QString mostReciveName;

    qint64 productCount = 0;
    double inputCount = 0;
    double inputAmount = 0;
    double outputCount = 0;
    double outputAmount = 0;
    double inventoryTotal = 0;
    qint64 inStockCount = 0;
    qint64 noStockCount = 0;
    double mostInput = 0;
    qint64 mostInputProductId = 0;
    double mostOutput = 0;
    qint64 mostOutputProductId = 0;
    qint64 expireSoonCount = 0;
    qint64 lowInventoryCount = 0;

    qint64 fundCount = 0;
    qint64 accCount = 0;
    double depositToFund = 0;
    double depositToAcc = 0;
    double withdrawalFromFund = 0;
    double withdrawalFromAcc = 0;
    double costTotal = 0;
    qint64 recivedChequeCount = 0;
    double recivedChequeTotal = 0;
    qint64 payedChequeCount = 0;
    double payedChequeTotal = 0;
    qint64 transferChequeCount = 0;
    double transferChequeTotal = 0;
    qint64 dueChequeInCount = 0;
    qint64 dueChequeOutCount = 0;
    double invoiceCostTotal = 0;

    double benefitTotal = 0;
    double discountTotal = 0;
    double sarmayeBuyTotal = 0;
    double sarmayeSellTotal = 0;

    bool operator==(const ReportTotals&) const = default;
};

// One pass of the report classes. It starts from a copy of the holder's inputs, so a pass
// may run on a worker over its own connection while the page changes them; what it fills
// goes back into the holder on the UI thread (Report::install).
struct ReportRun {
    enum class Mode { Totals, List };

    Mode mode = Mode::Totals;
    bool isExcel = false;  // a list run fills the export rows instead of the detail rows
    ReportPeriod period;
    ReportSelection selection;
    QString reportKey;

    ReportTotals totals;              // totals mode adds to these
    QList<ReportDetailStruct> rows;   // list mode
    QList<ExcelRow> excel;            // list mode with isExcel: the header row first
    // The year's stock worth by item key (Benefit::getFundInventories), left by the profit
    // of sales in a totals run, which reads the year anyway, for the capital at buy prices.
    std::optional<QHash<QString, double>> fundInventories;

    // How numbers are written, read once for the many rows of a run.
    FormaterStyle style = Formater::style();
    QString currency = G::currency();

    bool totalsMode() const { return mode == Mode::Totals; }
    // Room for `more` rows, written once rather than moved as the list grows; a long list's
    // block in huge pages where the system has them.
    void reserveRows(qsizetype more);
    QString number(double value) const { return Formater::formater(value, style); }
    // An amount and the currency word: "1,200 تومان".
    QString money(double amount) const { return number(amount) + u' ' + currency; }
    // A heading followed by the currency in parentheses: "قیمت (تومان)".
    QString withCurrency(const QString& heading) const { return heading + QStringLiteral(" (") + currency + u')'; }
    QStringList withCurrency(const QStringList& headings) const
    {
        QStringList texts;
        for (const QString& heading : headings)
            texts << withCurrency(heading);
        return texts;
    }
    // The header goes in front once the data rows are made.
    void putHeader(ExcelRow header) { excel.prepend(std::move(header)); }
};

// The reports tab's state that outlives its page: the period, the selections, the named
// report last dispatched, its detail or export rows and the totals. One for the whole
// program, read and written on the UI thread only.
class Report {
public:
    static ReportPeriod& period();
    static ReportSelection& selection();
    static QString& reportKey();
    static QString& reportTitle();
    static ReportTotals& totals();
    static QList<ExcelRow>& excelArray();
    // The rows the detail list shows, in their order on screen.
    static QList<ReportDetailStruct>& arrayAll();

    // A run over the current inputs: totals mode starts from the current totals (the
    // caller zeroes its section's first); list mode with the rows of a dispatch to fill.
    static ReportRun totalsRun();
    static ReportRun listRun(bool isExcel);
    // Takes a finished run's results: the totals, or the detail or export rows.
    static void install(ReportRun run);

    // The live records of `table` ("person", "product"), or with the period's milliseconds
    // those added within them, both ends included; in the table's order.
    static QList<qint64> addedIn(const QString& table, const ReportPeriod& period);
};
