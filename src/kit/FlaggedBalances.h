#pragma once

#include <functional>

class QWidget;

// Pages that show the server's view of the account (messages, staff) first bring the
// balances flagged for a deferred recomputation up to date: returns, then persons.
class FlaggedBalances {
public:
    // Once per page: with `recomputed` set runs `read` at once; otherwise runs the
    // recomputation on a worker under the wait overlay of `page`, then sets `recomputed`
    // (a member of the page) and runs `read` on the UI thread (not at all once the page is
    // gone).
    static void recompute(QWidget* page, bool& recomputed, std::function<void()> read);
};
