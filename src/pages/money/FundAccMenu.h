#pragma once

#include <QtGlobal>

struct RecordMenuArgs;

// The row menu of one cash fund or bank account, by the record's type: new deposit and
// withdrawal, the statement, the default entry while another record is the default, the
// form and the removal; args.onRemoved once it was removed.
class FundAccMenu {
public:
    static void open(qint64 id, const RecordMenuArgs& args);
};
