#pragma once

// Qt's own dialogs (open and save, print, its message boxes) in Persian: the system's
// qtbase_fa translation with the few texts it lacks, and Persian as the default locale,
// installed once at start. Without the file they stay English.
class QtTranslations {
public:
    // False when the translation could not be loaded.
    static bool install();
};
