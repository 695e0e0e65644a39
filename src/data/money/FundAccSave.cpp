/*
 * Turns the form of a cash fund or bank account into checked writes and reports each outcome as a
 * SaveResult. insert and update pass the same gate, firstRefusal, and write nothing when it
 * objects. An insert puts the row and its opening deposit in one transaction; a removal runs its
 * own checks, then moves the default setting off the row before the row goes. The functions are
 * static and keep nothing between calls, so the record passed in and the stored data decide
 * everything.
 */
#include "data/money/FundAccSave.h"

#include "core/Common.h"
#include "core/MyDate.h"
#include "data/Access.h"
#include "data/ColumnList.h"
#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/DataEvents.h"
#include "data/Settings.h"
#include "data/money/Deposit.h"

namespace {

// Start-up brings the initial fund back under the same identifier, and the new row would
// take over the removed one's movements.
constexpr qint64 kInitialFund = 1;

const QString kUnremovable = QStringLiteral("غیر قابل حذف");

bool isAccount(const FundAcc_i& fund)
{
    return fund.TYPE == FundAcc::TYPE_ACC;
}

// The texts of the form, in the order they are written.
QStringList formColumns(const FundAcc_i& fund)
{
    // A cash fund writes its name alone: account texts left in such a record are ignored, and an
    // update leaves those columns as stored.
    if (!isAccount(fund))
        return {FundAcc::NAME};
    return {FundAcc::NAME, FundAcc::OWNER_NAME, FundAcc::ACCOUNT_NUMBER, FundAcc::CARD_NUMBER, FundAcc::SHABA_NUMBER,
            FundAcc::BANK_BRANCH};
}

// The content is checked before the right, so a user who lacks both sees the text about the
// content. The identifier is passed apart from the record because insert asks with 0, whatever
// fund.ID holds; nullopt means the write may go on.
std::optional<SaveResult> firstRefusal(const FundAcc_i& fund, qint64 id)
{
    if (const QString text = FundAccSave::refusal(fund); !text.isEmpty())
        return SaveResult::invalid(text);
    if (FundAccSave::denied(id, fund.TYPE))
        return SaveResult::refused();
    return std::nullopt;
}

} // namespace

bool FundAccSave::denied(qint64 id, qint64 type)
{
    // Joins action and kind into the name of the right: identifier 0 with TYPE_ACC asks for
    // "add_acc", identifier 7 with TYPE_FUND for "edit_fund". Any type other than TYPE_ACC counts
    // as a fund.
    const QString kind = type == FundAcc::TYPE_ACC ? QStringLiteral("acc") : QStringLiteral("fund");
    return Access::isDeny((id > 0 ? QStringLiteral("edit_") : QStringLiteral("add_")) + kind, id);
}

QString FundAccSave::refusal(const FundAcc_i& fund)
{
    if (fund.NAME.isEmpty())
        return isAccount(fund) ? QStringLiteral("عنوان حساب وارد نشده است.") : QStringLiteral("عنوان صندوق وارد نشده است.");
    // The card number is optional: only one that was filled in is checked.
    if (isAccount(fund) && !fund.CARD_NUMBER.isEmpty() && !Common::isCardNumValid(fund.CARD_NUMBER))
        return QStringLiteral("شماره کارت وارد شده معتبر نمیباشد.");
    return {};
}

SaveResult FundAccSave::insert(const FundAcc_i& fund, double openingBalance)
{
    if (const std::optional<SaveResult> refusedBy = firstRefusal(fund, 0))
        return *refusedBy;
    FundAcc_i written = fund;
    // Drawn before anything is written, because both the row and its opening deposit carry it; 0
    // means none could be had.
    written.ID = DB::generateRandomNumber(FundAcc::TABLE);
    if (written.ID == 0)
        return SaveResult::failed();
    // The identifier and the type are written only here, as update leaves them out. The two totals
    // are not in the list either: FundAcc::update fills them once a deposit exists.
    const KeyValues values = FundAcc::columns().values(
        written, QStringList{FundAcc::ID} + formColumns(written) + QStringList{FundAcc::TYPE, Tables::INFO});
    // The row and its opening deposit land together, or neither does.
    DBTransaction transaction;
    bool ok = DB::insert(FundAcc::TABLE, values, true) != 0;
    // An opening balance of 0 or less adds no deposit, and the fund is still saved.
    if (ok && openingBalance > 0) {
        // Written straight to the table, so the right to add deposits is not asked for. It names
        // no payment or cheque, so hasLinkedMoves does not count it and it will not block a later
        // removal.
        ok = DB::insert(Deposit::TABLE,
                              {{Deposit::FUND_ACC_ID, written.ID},
                               {Deposit::PRICE, openingBalance},
                               {Tables::DATE_TIME, MyDate::currentDateTime()},
                               {Tables::INFO, QStringLiteral("موجودی اولیه")}},
                              true)
            != 0;
        // Has to follow the insert, since the totals are summed from the rows in the table.
        if (ok)
            FundAcc::update(written.ID);
    }
    if (!ok || !transaction.commit())
        return SaveResult::failed();
    return SaveResult::saved(written.ID);
}

SaveResult FundAccSave::update(const FundAcc_i& fund)
{
    if (const std::optional<SaveResult> refusedBy = firstRefusal(fund, fund.ID))
        return *refusedBy;
    const KeyValues values = FundAcc::columns().values(fund, formColumns(fund) + QStringList{Tables::INFO});
    if (!DB::update(FundAcc::TABLE, values, {{FundAcc::ID, fund.ID}}, true))
        return SaveResult::failed();
    return SaveResult::saved(fund.ID);
}

SaveResult FundAccSave::removalRefusal(qint64 id)
{
    if (id == kInitialFund)
        return {.title = kUnremovable, .text = QStringLiteral("صندوق اولیه قابل حذف نیست.")};
    // An ok result here only means there is no objection; nothing has been removed yet.
    return SaveResult::saved(id);
}

SaveResult FundAccSave::inUse()
{
    return {.title = kUnremovable,
            .text = QStringLiteral("با توجه به اینکه مبالغ واریزی و برداشتی به این صندوق یا حساب وجود دارد. "
                                   "بنابراین امکان حذف آن وجود ندارد.\n توجه:در صورتی که مایل هستید صندوق یا حساب "
                                   "انتخاب شده را حذف نمایید ابتدا مبالغ واریزی و برداشتی آن را حذف نمایید.")};
}

bool FundAccSave::removalDenied(qint64 id, qint64 type)
{
    // The test for 0 comes first because denied would take 0 for a new record and ask for the add
    // right instead of the edit right.
    return id <= 0 || denied(id, type);
}

SaveResult FundAccSave::remove(qint64 id, qint64 type)
{
    // The reasons that hold for every user come first, the user's own right last.
    if (const SaveResult refusedBy = removalRefusal(id); !refusedBy.ok())
        return refusedBy;
    if (FundAcc::hasLinkedMoves(id))
        return inUse();
    if (removalDenied(id, type))
        return SaveResult::refused();
    DBTransaction transaction;
    // Fund 1 is a fallback that stays: removalRefusal has already turned down its removal above.
    if (FundAcc::getDefId() == id)
        FundAcc::setDefId();
    FundAcc::remove(id);
    if (!transaction.commit())
        return SaveResult::failed();
    return SaveResult::saved(id);
}

SaveResult FundAccSave::makeDefault(qint64 id)
{
    // Read before the write, as afterwards the setting already gives the new fund.
    const qint64 before = FundAcc::getDefId();
    if (!Settings::setInt(QStringLiteral("fund_def"), id))
        return SaveResult::failed();
    // The default mark is shown on the funds: the one that lost it and the one that took it.
    DataChanges changes;
    // Moving the default from 1 to 5 reports rows 1 and 5; choosing the current default again
    // names the same row twice.
    changes.add(FundAcc::TABLE, before);
    changes.add(FundAcc::TABLE, id);
    DataEvents::committed(changes);
    return SaveResult::saved(id);
}
