#pragma once

#include <functional>

#include "data/product/InOut.h"
#include "kit/Activity.h"

struct MyTableRow;

// The page of one stock movement, whichever document wrote it: a manual input or output,
// an invoice or return line of a product, SKU, service or invoice cost, a transfer or a
// production header. It reads the row again after every commit to the ledger, so the
// editor, the finish switch and a pull all show the stored row.
class ActivityViewInOut : public Activity {
    Q_OBJECT
public:
    explicit ActivityViewInOut(qint64 inOutId, QWidget* parent = nullptr);

    // Parts of the page, by row kind: the item's name, its unit and the page title.
    struct Texts {
        QString name;
        QString unit;
        QString title;
    };
    static Texts texts(const InOut_i& row);
    // The discount of one unit: the percent with the amount it takes, else the amount.
    static QString discountText(const InOut_i& row);
    // The expiry date with the days ahead, or the days past in red.
    static QString expiryText(const InOut_i& row);

    const InOut_i& row() const { return row_; }
    double profit() const { return profit_; }
    // The finish switch of a product input.
    void setFinish(int finish);

protected:
    bool denied() const override;
    void load() override;
    QWidget* frame() override;

private:
    bool productInput() const;
    QList<MyTableRow> details(const Texts& texts) const;
    QString linkedDocument() const;
    void openItem() const;

    qint64 id_;
    InOut_i row_;
    double profit_ = 0;
    quint64 profitRun_ = 0;
};
