#pragma once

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

private:
    bool active_{};
};
