#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "data/excel/ExcelRow.h"
#include "data/report/Report.h"
#include "data/report/StructTop.h"

// The rankings of the reports tab: the documents of the fiscal year totalled per party
// ("most_buy", "most_sell", "most_pay", "most_recive") or the stock movements per product
// and per SKU ("most_input", "most_output"), within the run's period.
class TopsReport {
public:
    static bool isKey(const QString& key);
    // A ranking of goods, else of persons.
    static bool isGoods(const QString& key);
    // The tables the ranking reads.
    static QStringList tables(const QString& key);

    // The entries of run.reportKey with their amount texts, largest total first. The
    // business, removed persons, transfers between stores and removed products or SKUs
    // are left out; quantities are in main units.
    static QList<StructTop> load(const ReportRun& run);
    // The export rows of the entries: the key's header row first, then one row per entry
    // naming its person or product, whose picture the export's image column shows.
    static QList<ExcelRow> exportRows(const ReportRun& run, const QList<StructTop>& entries);
};
