#pragma once

#include <QFuture>

// The settings page's operations on the whole account, each with the recomputation it
// needs started here, so the page only waits and tells.
class AccountSave {
public:
    // Every derived total of the selected year recomputed on a worker from the documents;
    // false when the worker could not open its connection.
    static QFuture<bool> repair();
    // Erases every document on a worker (AccountData::removeAllHistory), administrators
    // only; then every other total is recomputed on a worker. Whether the erase landed:
    // false when refused or failed, then nothing was erased.
    static QFuture<bool> removeAllHistory();
};
