#pragma once

// Puts the sync's progress on the shared wait overlay and its first-sync failures in the
// message dialog: the engine sits below the widgets and is told how at start-up.
class SyncOverlay {
public:
    static void install();
};
