#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "core/prefs/PrefStore.h"

// The device preferences: one JSON file in the roaming data folder, shared by every
// account of the device. Enciphered texts go through getString/setString (name and
// value enciphered); numbers, yes/no values and a few plain texts go straight to the
// store from getPrefrences(). Per-account names join the login user name and a suffix.
//
// The user-interface thread owns the main store. A worker thread calls
// loadPref({.mustBackup = false}) to get its own copy; a thread without a copy reads
// the main one, which is safe from any thread.
class MyPreferences {
public:
    struct LoadOptions {
        bool mustBackup = true;
    };
    struct GetOptions {
        QString def_value;
    };

    // Loads the store from its file; with mustBackup, a valid file is first copied to
    // the backup copy. A file that cannot be loaded is replaced by a valid backup copy;
    // failing that the store starts empty.
    static void loadPref(const LoadOptions& options);
    static void loadPref();
    // The store of the calling thread (loaded on first use, and again when the data
    // folder has moved, e.g. FENDREL_HOME changed between tests).
    static PrefStore& getPrefrences();
    // The version of the calling thread's store (PrefStore::version): a value worked out
    // from the preferences holds while it stays.
    static quint64 version();

    static QString getString(const QString& name, const GetOptions& options);
    static QString getString(const QString& name);
    static void setString(const QString& name, const QString& value);

    // Folder of the store: FENDREL_HOME, else the roaming data folder, then Belkora/Orvanta.
    static QString folder();
    static QString filePath();
    static QString backupFilePath();

    // The steps of loadPref, public so their rules can be checked on their own.
    static void _backupPreferences();
    static bool _restorePreferencesFromBackup();
    static bool _isValidJson(const QString& text);

private:
    struct Paths {
        QByteArray home;
        QString folder;
        QString file;
    };
    static const Paths& paths();
    static QString cipherName(const QString& name);
    // The deciphered value stored under an enciphered name; nothing when none is
    // stored or it does not decipher.
    static std::optional<QString> storedValue(const QString& cipheredName);
    // The deciphered value of a plain name; nothing when none is stored or it does not
    // decipher (logged).
    static std::optional<QString> readString(const QString& name);
};
