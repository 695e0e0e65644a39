#pragma once

#include "data/Tables.h"

struct SettingWriteOptions {
    // Mark the row unsent and start a sync run; false writes it as in step.
    bool sendServer = true;
};

// One key and its value.
struct Setting_i {
    qint64 ID{};
    QString KEY{};
    QString VALUE{};
};

// Table `setting`: the account's own key/value settings, synced with the other
// rows so they follow the account to every device. One row per key; every
// operation takes the first row found for a key, removed or not.
class Settings : public Tables {
public:
    static inline const QString TABLE = QStringLiteral("setting");
    static inline const QString ID = QStringLiteral("setting_id");
    static inline const QString SETTING_KEY = QStringLiteral("setting_key");
    static inline const QString SETTING_VALUE = QStringLiteral("setting_value");
    static inline const QString preImageName = QStringLiteral("setting_");

    // The table described once: columns, types and the members of Setting_i they fill.
    static const ColumnList<Setting_i>& columns();
    QList<Colume> first_columes() const override;

    // No row, or an empty value: the default.
    static QString getString(const QString& key, const QString& def);
    // No row: the default; otherwise the value read tolerantly (empty gives 0).
    static qint64 getInt(const QString& key, qint64 def);
    // No row: the default; otherwise yes exactly for "true".
    static bool getBoolean(const QString& key, bool def);
    // True when a row with the key exists, removed or not.
    static bool has(const QString& key);

    // False when the row could not be written (the database stayed locked, say): the
    // caller tells the user, the change did not land.
    static bool setString(const QString& key, const QString& value, const SettingWriteOptions& options = {});
    static bool setInt(const QString& key, qint64 value);
    static bool setBoolean(const QString& key, bool value);

    // Gives every row without a record identifier a fresh one, leaving its change
    // time and sync state alone.
    static void repairIdIssue();
};
