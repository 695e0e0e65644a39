#pragma once

#include <QString>

// Per-account globals: the account's folders, the selected fiscal year, the currency
// word and the decimal places shown. Year and currency are cached process-wide.
// Folder paths use "/" and end with "/"; an empty text means the user name is not
// usable as a folder name (or no account is logged in).
class G {
public:
    struct UserOptions {
        QString current_username; // empty: the logged-in account
    };

    // The data root: FENDREL_HOME, else the local application-data folder, + "Fendrel/app/".
    static QString dir();
    static QString userDir(const UserOptions& options = {});
    static QString dbDir(const UserOptions& options = {});
    static QString imgDir(const UserOptions& options = {});
    static QString docsDir();
    static QString PROFILE();

    // Selected fiscal year; falls back on the newest year.
    static int year();
    static void setYear(int year);
    // Forgets the selection (preference and cache).
    static void year_dispose();
    // Empties the cache only (logging out, account switch).
    static void yearCacheClear();
    // When an account's data is opened: the year is read again, and a selection that is
    // not one of the account's live years is forgotten, so that the newest is taken.
    // True when it was forgotten.
    static bool yearCheck();
    // " AND year = ?": bind year() at the placeholder's position.
    static QString yearQuery();

    static QString currency();
    static QString currencyParantez();
    static void currencyDispose();

    static int minDecimal();

    // 0 the default colour set, 1 the other one.
    static int selected_theme_id;
};
