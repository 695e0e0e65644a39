#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "kit/list/RowsPage.h"

class MyBtn;

// One product line of a past invoice, as the return picker lists it.
struct PastLine {
    qint64 in_out_id = 0;
    qint64 product_id = 0;
    QString title;
};

// One past invoice, with its product lines once it was first opened.
struct PastInvoice {
    qint64 id = 0;
    QString title;
    std::optional<QList<PastLine>> lines;
    bool open = false;
};

// Picks, for a return, product lines of the past invoices exchanged with one person: the
// sales to a customer or the purchases from a supplier, of the selected fiscal year, newest
// first, read on a worker. An invoice opens to its product lines; a tap chooses or
// unchooses a line. The button closes the page and then hands the chosen `in_out_id`s to
// the callback; going back hands nothing.
class ActivitySelectProductFromTransactions : public RowsPage<PastInvoice> {
    Q_OBJECT
public:
    using Callback = std::function<void(const QList<qint64>& inOutIds)>;
    using Line = PastLine;
    using Invoice = PastInvoice;

    // The choice is kept in selectedIds (a new list when none), changed in place as lines
    // are tapped.
    ActivitySelectProductFromTransactions(bool isBackFromSell, qint64 personId, Callback callback,
                                          std::shared_ptr<QList<qint64>> selectedIds = nullptr, QWidget* parent = nullptr);

    int shownCount() const { return int(arrayToShow().size()); }
    const Invoice& shownAt(int index) const { return arrayToShow().at(index); }
    const QList<qint64>& selected() const { return *selected_; }
    MyBtn* applyButton() const { return apply_; }
    // Opens or closes an invoice of the shown list, reading its lines the first time.
    void setOpen(int index, bool open);
    // Chooses the line when it is not chosen, else unchooses it.
    void toggle(qint64 inOutId);
    // Keeps the invoices whose title holds the text; all for an empty text.
    void filter(const QString& text);
    void apply();
    using Activity::loading;

protected:
    void load() override;
    QWidget* frame() override;
    QWidget* buildRow(const Invoice& invoice) override;

private:
    static QList<Line> loadLines(qint64 buySellId);
    QWidget* lineRow(const Line& line);

    const bool isBackFromSell_;
    const qint64 personId_;
    Callback callback_;
    std::shared_ptr<QList<qint64>> selected_;
    bool finished_ = false;
    MyBtn* apply_ = nullptr;
};
