#pragma once

#include <functional>

class QWidget;

// Pages that show the server's view of the account (messages, staff) first bring the
// balances flagged for a deferred recomputation up to date: returns, then persons.
class FlaggedBalances {
public:
    // Runs the recomputation on a worker under the wait overlay of `page`, then `done` on
    // the UI thread (not at all once the page is gone).
    static void recompute(QWidget* page, std::function<void()> done);
};
