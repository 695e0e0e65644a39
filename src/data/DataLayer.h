#pragma once

// Wires the data layer once at start, before any account is opened: the engine's opener
// of account files, the sync's commit hook, every table class's column list in creation
// order, the default rows and the passes over all tables; then settles a backup restore
// that died midway. The units below it (the engine,
// the table base, the schema set-up) reach these without including the table classes.
class DataLayer {
public:
    static void install();
};
