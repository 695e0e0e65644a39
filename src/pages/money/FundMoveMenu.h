#pragma once

#include <QtGlobal>

struct FundMoveKind;
struct RecordMenuArgs;

// The row menu of one deposit or withdrawal: "ویرایش", and the removal with its transfer
// half under the record's edit right; args.onRemoved once it was removed.
class FundMoveMenu {
public:
    static void open(const FundMoveKind& kind, qint64 id, const RecordMenuArgs& args);
};
