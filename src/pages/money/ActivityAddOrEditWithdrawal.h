#pragma once

#include "pages/money/FundMoveEditor.h"

// The entry page of one withdrawal from a fund: id 0 adds one to `fund`; an edit passes fund 0 and
// takes it from the row. A fund chosen as the other side makes it half of a transfer.
class ActivityAddOrEditWithdrawal : public FundMoveEditor {
    Q_OBJECT
public:
    ActivityAddOrEditWithdrawal(qint64 id, qint64 fund, QWidget* parent = nullptr);
};
