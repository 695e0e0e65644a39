/*
 * Drives the deposit and withdrawal editors through their pages and checks that two linked rows,
 * one in each table, stay one consistent transfer between two funds. A Side value carries what
 * differs between the editors, so the same steps can run with the roles swapped. A test opens an
 * editor, types or picks, presses the circular button, then reads the dialogs, the rows and the
 * totals stored in fund_acc. Within a test the later steps build on the rows and totals left by
 * the earlier ones, so their order matters.
 */
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include "core/S.h"
#include "data/DB.h"
#include "data/G.h"
#include "data/money/FundAcc.h"
#include "kit/MyDateView.h"
#include "kit/MyNavi.h"
#include "pages/money/ActivityAddOrEditDeposit.h"
#include "pages/money/ActivityAddOrEditWithdrawal.h"
#include "pages/pickers/ActivitySelect.h"
#include "support/MoneySeed.h"
#include "support/PageFixture.h"
#include "support/Screenshots.h"

namespace {

// One of the two editors, with the names of its own table and of its other half's.
struct Side {
    const char* name;
    // Used as the table's name, as the stem of its key column (table + "_id") and as the name of
    // its total in fund_acc. The other table holds its link to this one in a column of that same
    // "_id" name.
    QString table;
    QString otherTable;
    QString ownLabel;
    QString pairLabel;
    // Without the currency suffix: the field is found only by this text plus
    // G::currencyParantez().
    QString priceLabel;
    // Second text of the dialog after a new record is saved; saving the edited half is expected to
    // show no dialog.
    QString saved;
    QString zero;
    // An id of 0 opens a new record in the given fund. For an existing id the transfer steps pass
    // fund 0, and the editor takes the fund from the record.
    std::function<FundMoveEditor*(qint64 id, qint64 fund)> page;
};

// The two fund labels are swapped between the constants: what one editor shows as its own fund,
// the other shows as the pair.
const Side kDeposit{"deposit", "deposit", "withdrawal", "واریز به", "برداشت از", "مبلغ واریزی", "واریز با موفقیت ثبت شد.",
                    "مبلغ واریزی نمیتواند صفر باشد.",
                    [](qint64 id, qint64 fund) { return new ActivityAddOrEditDeposit(id, fund); }};
const Side kWithdrawal{"withdrawal", "withdrawal", "deposit", "برداشت از", "واریز به", "مبلغ برداشت", "برداشت با موفقیت ثبت شد.",
                       "مبلغ برداشت نمیتواند صفر باشد.",
                       [](qint64 id, qint64 fund) { return new ActivityAddOrEditWithdrawal(id, fund); }};

class FundMoveEditorTest : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        a = fund("A");
        b = fund("B");
        c = fund("C");
    }
    // Runs FundAcc::update on the new fund before a test reads its totals. The failed save test
    // relies on it, expecting 0.0/0.0 for a fund that no save has changed.
    static qint64 fund(const char* name)
    {
        const qint64 id = MoneySeed::fund(QString::fromLatin1(name));
        FundAcc::update(id);
        return id;
    }
    FundMoveEditor* openEditor(const Side& side, qint64 id, qint64 fund) { return open(side.page(id, fund)); }
    // Clears the field before typing, so the amount is exactly the given text for an existing
    // record too. A failed ASSERT leaves only this helper; the calling test carries on.
    void typePrice(const Side& side, const QString& text)
    {
        QLineEdit* price = field(side.priceLabel + G::currencyParantez());
        ASSERT_NE(price, nullptr);
        price->clear();
        type(side.priceLabel + G::currencyParantez(), text);
    }
    // Opens the picker from the other half's field; it never offers the record's own fund.
    void pickPair(const Side& side, qint64 own, qint64 pair)
    {
        QTest::mouseClick(field(side.pairLabel), Qt::LeftButton);
        TestWindow::settle();
        auto* picker = top<ActivitySelect>();
        ASSERT_NE(picker, nullptr);
        // The rows may come after the picker is shown. Without this wait the loop below could run
        // over an empty list and check nothing.
        ASSERT_TRUE(QTest::qWaitFor([picker] { return !picker->shownRows().isEmpty(); }));
        for (const SelectStruct& row : picker->shownRows())
            EXPECT_NE(row.id, own);
        choose({pair});
    }
    // Fills the table name into both the table and its key column. A missing or removed row gives
    // an empty map whose values read as 0 or empty text, so isEmpty() tells that a record is gone.
    static QVariantMap row(const QString& table, qint64 id)
    {
        return DB::queryRow(QStringLiteral("SELECT * FROM %1 WHERE %1_id = ? AND remove = 0").arg(table), {id}).value_or(QVariantMap());
    }
    // Orders by the id column but returns the key column, which is the value row() and the editors
    // take. Call it right after a save, before another record goes into the same table.
    static qint64 newest(const QString& table)
    {
        return MoneySeed::count(QStringLiteral("SELECT %1_id FROM %1 ORDER BY id DESC LIMIT 1").arg(table));
    }
    // A fund's stored totals as "<total of the side's table>/<total of the other table>".
    static QString totals(const Side& side, qint64 fund)
    {
        // Joining with || makes SQLite turn the numbers into text, so a stored real of 50 reads
        // "50.0". Seen from the deposit side, a transfer of 50 from B to A gives "50.0/0.0" for A
        // and "0.0/50.0" for B.
        return MoneySeed::text(QStringLiteral("SELECT %1 || '/' || %2 FROM fund_acc WHERE fund_acc_id = ?").arg(side.table, side.otherTable), {fund});
    }
    // The record's other half, checked to name it back with the same amount and date.
    static QVariantMap otherHalf(const Side& side, qint64 id)
    {
        // Follows the link stored in the record itself. If that link is 0 or leads to a removed
        // row, the other map is empty and the first check fails with 0 against id.
        const QVariantMap own = row(side.table, id);
        const QVariantMap other = row(side.otherTable, own.value(side.otherTable + "_id").toLongLong());
        EXPECT_EQ(other.value(side.table + "_id").toLongLong(), id);
        EXPECT_EQ(other.value("price"), own.value("price"));
        EXPECT_EQ(other.value("date_time"), own.value("date_time"));
        return other;
    }

    // A new record in A with B as the other side, its other half edited in its own editor,
    // the other side moved to C, and a plain record in B given A as its other side; the
    // funds' totals checked after each step.
    void transferSteps(const Side& side, const Side& other)
    {
        openEditor(side, 0, a);
        EXPECT_EQ(field(side.ownLabel)->text(), "A");
        typePrice(side, QStringLiteral("2000000"));
        pickPair(side, a, b);
        EXPECT_EQ(field(side.pairLabel)->text(), "B");
        type(S::more_info(), QStringLiteral("rent"));
        Screenshots::saveAtSizes(window().window(), QStringLiteral("%1_form_new").arg(side.table));
        pressCircularButton();
        EXPECT_EQ(dialogTexts(), (QStringList{S::attention(), side.saved}));
        closeDialogs();
        const qint64 id = newest(side.table);
        EXPECT_EQ(row(side.table, id).value("fund_acc_id").toLongLong(), a);
        EXPECT_EQ(row(side.table, id).value("price").toString(), "2000000.0");
        QVariantMap half = otherHalf(side, id);
        const qint64 halfId = half.value(side.otherTable + "_id").toLongLong();
        EXPECT_EQ(half.value("fund_acc_id").toLongLong(), b);
        // The description typed above belongs to the record being edited; the half created along
        // with it starts with none.
        EXPECT_EQ(half.value("info").toString(), "");
        EXPECT_EQ(totals(side, a), "2000000.0/0.0");
        EXPECT_EQ(totals(side, b), "0.0/2000000.0");

        // The other half edited in its own editor rewrites this one's amount and date, not its description.
        FundMoveEditor* editor = openEditor(other, halfId, 0);
        // No fund was passed in, so B can only come from the half's own row.
        EXPECT_EQ(editor->fund(), b);
        EXPECT_EQ(field(other.pairLabel)->text(), "A");
        typePrice(other, QStringLiteral("1500000"));
        editor->findChild<MyDateView*>()->setText(QStringLiteral("1403/02/02 - 10:00:00"));
        type(S::more_info(), QStringLiteral("fee"));
        Screenshots::saveAtSizes(window().window(), QStringLiteral("%1_form_edit").arg(other.table));
        pressCircularButton();
        // Unlike a new record, a saved edit shows no confirmation and goes straight back to the
        // root page.
        EXPECT_EQ(dialogTexts(), QStringList());
        EXPECT_EQ(currentPage(), window().root());
        const QVariantMap own = row(side.table, id);
        EXPECT_EQ(own.value("price").toString(), "1500000.0");
        EXPECT_EQ(own.value("date_time").toString(), "1403/02/02 - 10:00:00");
        EXPECT_EQ(own.value("info").toString(), "rent");
        EXPECT_EQ(otherHalf(side, id).value("info").toString(), "fee");
        EXPECT_EQ(totals(side, a), "1500000.0/0.0");
        EXPECT_EQ(totals(side, b), "0.0/1500000.0");

        // Moving the other side from B to C recomputes B, C and A.
        openEditor(side, id, 0);
        pickPair(side, a, c);
        pressCircularButton();
        half = otherHalf(side, id);
        EXPECT_EQ(half.value("fund_acc_id").toLongLong(), c);
        // The same row is moved to the new fund; it is not removed and replaced by another.
        EXPECT_EQ(half.value(side.otherTable + "_id").toLongLong(), halfId);
        EXPECT_EQ(totals(side, a), "1500000.0/0.0");
        // B is no longer named by either half, so it drops to zero only if the save also
        // recomputes the fund that was left.
        EXPECT_EQ(totals(side, b), "0.0/0.0");
        EXPECT_EQ(totals(side, c), "0.0/1500000.0");

        // A plain record becomes a transfer once it is given another side.
        openEditor(side, 0, b);
        typePrice(side, QStringLiteral("300"));
        pressCircularButton();
        closeDialogs();
        const qint64 plain = newest(side.table);
        // A record with no other side stores 0 as its link, not null.
        EXPECT_EQ(row(side.table, plain).value(side.otherTable + "_id").toString(), "0");
        EXPECT_EQ(totals(side, b), "300.0/0.0");
        openEditor(side, plain, 0);
        EXPECT_EQ(field(side.pairLabel)->text(), "");
        pickPair(side, b, a);
        pressCircularButton();
        EXPECT_GT(row(side.table, plain).value(side.otherTable + "_id").toLongLong(), 0);
        EXPECT_EQ(otherHalf(side, plain).value("fund_acc_id").toLongLong(), a);
        EXPECT_EQ(totals(side, b), "300.0/0.0");
        // A now stands on both sides: 1500000 from its own record in the first transfer and 300 as
        // the other half of this one.
        EXPECT_EQ(totals(side, a), "1500000.0/300.0");
    }

    qint64 a = 0;
    qint64 b = 0;
    qint64 c = 0;
};

} // namespace

TEST_F(FundMoveEditorTest, ADepositFromAnotherFundIsATransferKeptInStepFromEitherHalf)
{
    transferSteps(kDeposit, kWithdrawal);
}

TEST_F(FundMoveEditorTest, TheWithdrawalEditorMirrorsTheDepositEditor)
{
    transferSteps(kWithdrawal, kDeposit);
}

TEST_F(FundMoveEditorTest, AHalfWhoseOtherHalfNamesNoFundLosesItAndEveryFundIsRecomputed)
{
    // Goes from B to A: the withdrawal lies in B and the deposit in A.
    const MoneySeed::Transfer t = MoneySeed::transfer(b, a, 50);
    // The withdrawal lost its fund, and B still counts it.
    DB::update("withdrawal", {{"fund_acc_id", 0}}, {{"withdrawal_id", t.withdrawal}}, true);
    EXPECT_EQ(totals(kDeposit, b), "0.0/50.0");
    openEditor(kDeposit, t.deposit, 0);
    EXPECT_EQ(field(kDeposit.pairLabel)->text(), "");
    // Saved with nothing changed. Neither row names B by now, so recomputing just the funds found
    // in the two rows would leave B at 50.
    pressCircularButton();
    EXPECT_EQ(row("deposit", t.deposit).value("withdrawal_id").toString(), "0");
    EXPECT_TRUE(row("withdrawal", t.withdrawal).isEmpty());
    EXPECT_EQ(totals(kDeposit, a), "50.0/0.0");
    EXPECT_EQ(totals(kDeposit, b), "0.0/0.0");
}

TEST_F(FundMoveEditorTest, AnAmountOfZeroOrLessIsRefusedAndNothingIsWritten)
{
    for (const Side& side : {kDeposit, kWithdrawal}) {
        for (const QString& typed : {QString(), QStringLiteral("0"), QStringLiteral("-5")}) {
            SCOPED_TRACE(side.name + (" " + typed.toStdString()));
            FundMoveEditor* editor = openEditor(side, 0, a);
            // setText fills the field without key events, so "-5" and the empty text get there
            // whatever the field does with typed keys.
            field(side.priceLabel + G::currencyParantez())->setText(typed);
            pressCircularButton();
            EXPECT_EQ(dialogTexts(), (QStringList{side.zero, ""}));
            closeDialogs();
            EXPECT_EQ(currentPage(), editor);
            EXPECT_EQ(field(side.priceLabel + G::currencyParantez())->text(), typed);
            // The refused editor stays open, so it is closed here to let the next round start from
            // a fresh one.
            window().navi()->closePage(editor);
            TestWindow::settle();
        }
    }
    // Counts removed rows as well, since there is no filter on remove: a row written and then
    // marked as removed would fail this too.
    EXPECT_EQ(MoneySeed::count("SELECT COUNT(*) FROM deposit") + MoneySeed::count("SELECT COUNT(*) FROM withdrawal"), 0);
}

TEST_F(FundMoveEditorTest, AFailureMidSaveLeavesNoHalfTransferAndNoConfirmation)
{
    // A temporary trigger exists only on this database connection. It aborts inserts into
    // withdrawal alone, so nothing blocks the deposit row itself, and finding no deposit
    // afterwards shows that both halves are saved together or not at all.
    ASSERT_TRUE(DB::exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON withdrawal BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    FundMoveEditor* editor = openEditor(kDeposit, 0, a);
    typePrice(kDeposit, QStringLiteral("700"));
    pickPair(kDeposit, a, b);
    pressCircularButton();
    EXPECT_EQ(dialogTexts(), (QStringList{S::error(), S::error_try_again_later()}));
    closeDialogs();
    EXPECT_EQ(currentPage(), editor);
    EXPECT_EQ(field(kDeposit.priceLabel + G::currencyParantez())->text(), "700");
    EXPECT_EQ(field(kDeposit.pairLabel)->text(), "B");
    EXPECT_EQ(MoneySeed::count("SELECT COUNT(*) FROM deposit"), 0);
    EXPECT_EQ(totals(kDeposit, a), "0.0/0.0");
}

TEST_F(FundMoveEditorTest, TheRightsOfTheKindAreTestedAtEveryBuild)
{
    const qint64 deposit = MoneySeed::move("deposit", a, 10);
    struct Case {
        const char* name;
        QHash<QString, int> rights;
        // A reference, so each case points at one of the two constants above and copies nothing.
        const Side& side;
        qint64 id;
        bool shown;
    };
    // Adding and editing are separate rights: with add_deposit alone, a new deposit opens but an
    // existing one is refused, and so is a new withdrawal.
    const Case cases[] = {
        {"add deposit", {{"add_deposit", 2}}, kDeposit, 0, true},
        {"add withdrawal refused", {{"add_deposit", 2}}, kWithdrawal, 0, false},
        {"edit deposit refused", {{"add_deposit", 2}}, kDeposit, deposit, false},
        {"edit deposit", {{"edit_deposit", 2}}, kDeposit, deposit, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before the editor is opened, because the rights are tested while the page is
        // built.
        staff(c.rights);
        FundMoveEditor* editor = openEditor(c.side, c.id, a);
        // A refused editor still opens as a page, but without its fund field. That is why it is
        // closed below in both outcomes.
        EXPECT_EQ(field(c.side.ownLabel) != nullptr, c.shown);
        window().navi()->closePage(editor);
        TestWindow::settle();
    }
}
