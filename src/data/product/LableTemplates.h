#pragma once

#include <QString>

#include <optional>

// The label templates of the account: `setting` rows whose key holds keyPrefix.
class LableTemplates {
public:
    static inline const QString keyPrefix = QStringLiteral("paper_preset_");

    // Writes a template's text under a new key (keyPrefix and a fresh random number, unique
    // on every device of the shop); the key, or empty when nothing was written.
    static QString storeNew(const QString& text);
    // Writes the template's text over the row of `settingId`, or as a new row when that row
    // holds no template; the row's key, or empty when nothing was written.
    static QString store(qint64 settingId, const QString& text);
    // The text of the template row `settingId`; removed rows only when `removed`.
    static std::optional<QString> text(qint64 settingId, bool removed);

    // Marks every live template removed, as the user's change (unsent, stamped), in one
    // transaction; one sync run follows the commit. False when nothing was written.
    static bool removeAll();
};
