#pragma once

#include <QString>

// The label templates of the account: `setting` rows whose key holds keyPrefix.
class LableTemplates {
public:
    static inline const QString keyPrefix = QStringLiteral("paper_preset_");

    // Marks every live template removed, as the user's change (unsent, stamped), in one
    // transaction; one sync run follows the commit. False when nothing was written.
    static bool removeAll();
};
