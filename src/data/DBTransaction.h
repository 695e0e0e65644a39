#pragma once

#include <QList>

// All-or-nothing scope for a save that writes several rows on the calling thread's
// connection. Scopes nest: only the outermost one begins and commits. A write that
// fails inside, or a scope left without commit(), rolls the whole save back. The
// sync runs that the writes ask for start only after the outermost commit. The rows
// written inside carry one change time, the moment the outermost scope began.
class DBTransaction {
public:
    DBTransaction();
    ~DBTransaction();
    DBTransaction(const DBTransaction&) = delete;
    DBTransaction& operator=(const DBTransaction&) = delete;

    // True when the rows landed (for an inner scope: when nothing failed so far).
    bool commit();
    bool isActive() const { return active_; }

    // Runs `work` on every item, committing every hundred: a commit per item spends a
    // recomputation pass syncing the journal, and one for the whole pass would hold the
    // write lock past the other connections' busy time-out.
    template <typename Item, typename Work>
    static void inBatches(const QList<Item>& items, Work work)
    {
        constexpr qsizetype batch = 100;
        for (qsizetype first = 0; first < items.size(); first += batch) {
            DBTransaction transaction;
            for (const Item& item : items.mid(first, batch))
                work(item);
            transaction.commit();
        }
    }

private:
    bool active_{};
};
