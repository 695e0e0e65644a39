#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "kit/Activity.h"

class MemoryListModel;
class MyAppBar;
class MyBtn;
class MyList;

// Picks, for a return, product lines of the past invoices exchanged with one person: the
// sales to a customer or the purchases from a supplier, of the selected fiscal year, newest
// first, read on a worker. An invoice opens to its product lines; a tap chooses or
// unchooses a line. The button closes the page and then hands the chosen `in_out_id`s to
// the callback; going back hands nothing.
class ActivitySelectProductFromTransactions : public Activity {
    Q_OBJECT
public:
    using Callback = std::function<void(const QList<qint64>& inOutIds)>;

    struct Line {
        qint64 in_out_id = 0;
        qint64 product_id = 0;
        QString title;
    };
    struct Invoice {
        qint64 id = 0;
        QString title;
        std::optional<QList<Line>> lines;  // read when the invoice is first opened
        bool open = false;
    };

    // The choice is kept in selectedIds (a new list when none), changed in place as lines
    // are tapped.
    ActivitySelectProductFromTransactions(bool isBackFromSell, qint64 personId, Callback callback,
                                          std::shared_ptr<QList<qint64>> selectedIds = nullptr, QWidget* parent = nullptr);

    int shownCount() const { return int(shown_.size()); }
    const Invoice& shownAt(int index) const { return all_.at(shown_.at(index)); }
    const QList<qint64>& selected() const { return *selected_; }
    MyList* list() const { return list_; }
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

private:
    static QList<Line> loadLines(qint64 buySellId);
    QWidget* buildRow(int index);
    QWidget* lineRow(const Line& line);

    const bool isBackFromSell_;
    const qint64 personId_;
    Callback callback_;
    std::shared_ptr<QList<qint64>> selected_;
    QList<Invoice> all_;
    QList<int> shown_;  // indexes into all_
    QString search_;
    bool finished_ = false;
    MyAppBar* bar_ = nullptr;
    MemoryListModel* model_ = nullptr;
    MyList* list_ = nullptr;
    MyBtn* apply_ = nullptr;
};
