#pragma once

#include <QString>

// Rates how well a record matches what the user typed in a search box.
class SearchEngin {
public:
    struct ScoreOptions {
        QString barcode; // a barcode, code or phone number of the record
        QString details; // its description or other free text
    };

    // 0 means no match; callers keep records above 0, best first.
    static int scoreItem(const QString& name, const QString& search, const ScoreOptions& options = {});
};
