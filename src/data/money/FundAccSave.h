#pragma once

#include "data/SaveResult.h"
#include "data/money/FundAcc.h"

// What saving the cash fund or bank account form writes; the kind is the record's TYPE
// (FundAcc::TYPE_FUND or TYPE_ACC). The add and edit rights are checked here, so every
// opener of the form gets them.
class FundAccSave {
public:
    // Whether the user may not write the fund or account `id` (0: a new one) of that type.
    static bool denied(qint64 id, qint64 type);
    // The first refusal (no name; on an account a card number that fails its check
    // digit); empty when it can be written.
    static QString refusal(const FundAcc_i& fund);

    // A new row under a fresh record identifier; an opening balance above 0 lands with
    // it as the row's first deposit, and the totals are recomputed.
    static SaveResult insert(const FundAcc_i& fund, double openingBalance);
    // The texts of an existing row; its type and totals stay.
    static SaveResult update(const FundAcc_i& fund);

    // Why the fund or account cannot go at all (the initial fund); ok when it may.
    static SaveResult removalRefusal(qint64 id);
    // "غیر قابل حذف": live movements made for payments, cheques or costs still name it.
    static SaveResult inUse();
    // Whether the user may not remove the fund or account `id` of that type.
    static bool removalDenied(qint64 id, qint64 type);
    // Soft removal; its movements stay, and a default fund it was falls back to fund 1.
    static SaveResult remove(qint64 id, qint64 type);
    // Makes the fund or account the one new payments and costs start with; both it and the
    // one that was the default are told of as changed.
    static SaveResult makeDefault(qint64 id);
};
