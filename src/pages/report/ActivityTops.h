#pragma once

#include <QList>
#include <QString>

#include "data/excel/ExcelRow.h"
#include "data/report/StructTop.h"
#include "kit/list/RowsPage.h"

// A ranking of the reports tab (a "most_" key): its entries largest total first, each with
// a bar against the largest, under the title of the report dispatched. The save button and
// Ctrl+S export the rows; a row opens its person, product or SKU. Escape closes at once.
class ActivityTops : public RowsPage<StructTop> {
    Q_OBJECT
public:
    explicit ActivityTops(const QString& key, QWidget* parent = nullptr);

    // The first entry of `entries` that matches, -1 when none: with sku_id below 1 the
    // entry of the identifier `id`, whatever its SKU; otherwise the entry of that SKU,
    // whatever `id` says.
    static int checkArrayHaveValue(const QList<StructTop>& entries, qint64 id, qint64 sku_id = 0);
    // The goods of these sales summed up, handed to the export dialog titled "تجمیع".
    static void tajmiSells(const QList<qint64>& ids);

    const QList<StructTop>& entries() const { return arrayAll(); }
    // The export rows, the key's header row first.
    QList<ExcelRow> generateArray() const;
    void export_();

protected:
    void load() override;
    QWidget* buildRow(const StructTop& entry) override;

private:
    void open(const StructTop& entry) const;
    bool goods() const;

    const QString key_;
    const QString title_;
};
