#pragma once

#include <QString>

#include <functional>

// Closes the newest fiscal year and opens the next one, named `name`, under the wait
// overlay, holding the sync lock throughout so that no run sends half of it. The stored
// totals are brought up to date first, the opening rows and the new year are written in
// one transaction on a worker, the new year is selected and its totals recomputed; none of
// it blocks the window. A refusal (a sync under way) or a failure shows its message and
// changes nothing. `done` hears true once the new year is ready, before the end message.
class YearClosing {
public:
    static void start(const QString& name, const QString& info, std::function<void(bool)> done = {});
};
