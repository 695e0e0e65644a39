#include "financial/FundAcc.h"

#include "db/DB.h"
#include "tools/Test.h"

QList<Colume> FundAcc::first_columes() const
{
    return head(TABLE) + QList<Colume>{
        {TYPE, INT_TYPE},
        {BANK_ID, INT_TYPE},
        {NAME, TEXT_TYPE},
        {OWNER_NAME, TEXT_TYPE},
        {ACCOUNT_NUMBER, TEXT_TYPE},
        {CARD_NUMBER, TEXT_TYPE},
        {SHABA_NUMBER, TEXT_TYPE},
        {BANK_BRANCH, TEXT_TYPE},
        {DEPOSIT, TEXT_TYPE},
        {WITHDRAWAL, TEXT_TYPE},
    } + tail({});
}

void FundAcc::addPreFund()
{
    const QList<QVariantList> live = DB::queryLists(
        QStringLiteral("SELECT id FROM fund_acc WHERE fund_acc_id = 1 AND type = 1 AND remove = 0 ORDER BY id DESC"));
    if (live.isEmpty()) {
        const QString system = QStringLiteral("SYSTEM");
        DB::insert(TABLE,
                   {{ID, 1},
                    {TYPE, 1},
                    {NAME, QStringLiteral("صندوق اولیه")},
                    {UPDATE_BY_USER, system},
                    {INSERT_BY_USER, system}},
                   false);
        // A default fund the user chose, and that still exists, stays the default.
        if (!Settings::has(QStringLiteral("fund_def")) || !isLive(TABLE, getDefId()))
            setDefId({.sendServer = false});
    } else if (live.size() > 1) {
        // Duplicates: the newest stays; the others are only marked removed, as
        // payments may name them. Its totals are recomputed by the next pass.
        for (qsizetype i = 1; i < live.size(); ++i)
            DB::delete_(TABLE, {{LOCAL_ID, live[i].value(0)}}, false);
        mustUpdate(TABLE, 1);
    }
    // A fund 1 without a type is broken; it is set aside, not erased.
    if (DB::value(QStringLiteral("SELECT 1 FROM fund_acc WHERE fund_acc_id = 1 AND type = '' AND remove = 0 LIMIT 1"))
            .isValid())
        DB::delete_(TABLE, {{ID, 1}, {TYPE, QString()}}, false);
}

qint64 FundAcc::getDefId()
{
    return Test::tInt(Settings::getString(QStringLiteral("fund_def"), QStringLiteral("1")));
}

void FundAcc::setDefId(const SettingWriteOptions& options)
{
    Settings::setString(QStringLiteral("fund_def"), QStringLiteral("1"), options);
}
