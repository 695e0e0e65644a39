#pragma once

// The program's one queue of writers to the account's database. A write transaction, or
// a write outside one, takes the turn before it asks SQLite for the write lock and gives
// it back once its rows are committed or rolled back. SQLite's own busy wait lets
// whichever connection looks first take the lock, so a pass that keeps coming back could
// starve a save or a download page past the time-out ("database is locked"); here the
// UI thread goes first, the workers follow in the order they came, and a worker that has
// waited a second goes before the UI thread. The turn is the calling thread's: a thread
// that holds it takes it again at once, counted.
class WriteTurn {
public:
    // As long as SQLite's busy time-out: past it something holds the turn far too long.
    static constexpr int waitMs = 5000;

    // False, with the failure told (DBSlot::fail), when the turn did not come within waitMs.
    static bool take();
    static void give();
};
