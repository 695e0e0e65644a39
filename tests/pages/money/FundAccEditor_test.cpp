/*
 * Covers the forms that add and edit funds and bank accounts. Both kinds live in the table
 * fund_acc and are told apart by its type column, 1 for a fund and 2 for an account. A test fills
 * the form, presses the round button and reads the row back from the database to compare it with
 * what was typed. Refused input, a write that fails, staff rights and adding from the picker are
 * covered as well.
 */
#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "core/Clock.h"
#include "core/Common.h"
#include "core/MyDate.h"
#include "core/S.h"
#include "data/DB.h"
#include "data/money/FundAcc.h"
#include "kit/MyAppBar.h"
#include "kit/MyNavi.h"
#include "pages/money/ActivityAddOrEditAcc.h"
#include "pages/money/ActivityAddOrEditFund.h"
#include "pages/pickers/ActivitySelect.h"
#include "support/MoneySeed.h"
#include "support/PageFixture.h"
#include "support/Screenshots.h"

namespace {

const QString kFundName = QStringLiteral("عنوان صندوق");
const QString kAccName = QStringLiteral("عنوان حساب بانکی");
const QString kCard = QStringLiteral("شماره کارت");
const QString kFirstBalance = QStringLiteral("موجودی اولیه");
const QString kInfo = S::more_info();

class FundAccEditorTest : public PageFixture {
protected:
    // TearDown runs even when an ASSERT has ended the test early, so a clock fixed by one test
    // can't leak into the next.
    void TearDown() override
    {
        Clock::reset();
        PageFixture::TearDown();
    }
    // Meaningful only right after a successful save, as it simply takes the last row added, of
    // whichever kind.
    static qint64 newest() { return MoneySeed::count("SELECT fund_acc_id FROM fund_acc ORDER BY id DESC LIMIT 1"); }
    static qint64 funds() { return MoneySeed::count("SELECT COUNT(*) FROM fund_acc"); }
    // The name is pasted into the statement, not bound, so it can be an SQL expression: "name ||
    // '/' || type" reads two columns as one text. For the same reason it has to be text written in
    // the test itself.
    static QString column(const QString& name, qint64 id)
    {
        return MoneySeed::text(QStringLiteral("SELECT %1 FROM fund_acc WHERE fund_acc_id = ?").arg(name), {id});
    }
    // Leaves a form that stayed open, so the next case starts from the page below it.
    void closeTop()
    {
        window().navi()->closePage(currentPage());
        TestWindow::settle();
    }
};

} // namespace

TEST_F(FundAccEditorTest, AnOpeningBalanceAboveZeroIsTheNewFundsFirstDeposit)
{
    // With the clock fixed, the time stamped on the deposit can be compared exactly with the
    // current time read later in the test.
    Clock::set(QDateTime(QDate(2024, 3, 25), QTime(9, 30, 0)));
    // The name labels the case in a failure and is also typed as the fund's name. The last member
    // tells whether the typed balance should produce a deposit.
    struct Case {
        const char* name;
        QString typed;
        bool deposit;
    };
    // Only a number above zero opens the fund with a deposit. The other four texts are no error
    // either: the fund is saved without one.
    const Case cases[] = {
        {"500", "500", true}, {"empty", "", false}, {"zero", "0", false}, {"negative", "-500", false}, {"unreadable", "x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(new ActivityAddOrEditFund(0));
        type(kFundName, QString::fromLatin1(c.name));
        field(kFirstBalance)->setText(c.typed);
        if (c.deposit)
            Screenshots::saveAtSizes(window().window(), QStringLiteral("fund_form_new"));
        pressCircularButton();
        EXPECT_EQ(dialogTexts(), (QStringList{S::attention(), QStringLiteral("صندوق با موفقیت ثبت شد.")}));
        closeDialogs();
        EXPECT_EQ(currentPage(), window().root());
        const qint64 id = newest();
        // The fund named "500" reads back as "500/1", with 1 being the type of a fund.
        EXPECT_EQ(column("name || '/' || type", id), QString::fromLatin1(c.name) + "/1");
        const QList<QVariantMap> deposits = DB::query("SELECT price, date_time, info FROM deposit WHERE fund_acc_id = ?", {id});
        if (!c.deposit) {
            EXPECT_TRUE(deposits.isEmpty());
            // Without a deposit the fund's stored total stays empty and isn't set to 0.
            EXPECT_EQ(column("deposit", id), "");
            continue;
        }
        // A fatal check, since indexing an empty list below would crash the run.
        ASSERT_EQ(deposits.size(), 1);
        EXPECT_EQ(deposits[0].value("price").toString(), "500.0");
        EXPECT_EQ(deposits[0].value("date_time").toString(), MyDate::currentDateTime());
        // The deposit is labelled with the caption of the field it came from.
        EXPECT_EQ(deposits[0].value("info").toString(), kFirstBalance);
        // The total kept on the fund row already includes the opening deposit, without any later
        // step in the test.
        EXPECT_EQ(column("deposit", id), "500.0");
    }
}

TEST_F(FundAccEditorTest, ACardNumberPassingItsCheckDigitIsTakenWhateverItsGrouping)
{
    const QString invalid = QStringLiteral("شماره کارت وارد شده معتبر نمیباشد.");
    struct Case {
        const char* name;
        QString card;
        bool saved;
    };
    // In the usual card check every second digit from the right is doubled and the sum must be a
    // multiple of 10. 4111 1111 1111 1111 gives 22 + 8 = 30 and passes; ending in 2 it gives 31
    // and is refused. Blanks don't count, wherever they stand, and an empty number is accepted
    // because the field is optional.
    const Case cases[] = {
        {"grouped by four", "4111 1111 1111 1111", true},
        {"ungrouped", "4111111111111111", true},
        {"grouped otherwise", "41 111111 11111111", true},
        {"one wrong digit", "4111 1111 1111 1112", false},
        {"empty", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counted anew for each case, since the accepted ones before it have added rows.
        const qint64 before = funds();
        open(MyNavi::knownPages().addOrEditAcc(0));
        type(kAccName, QString::fromLatin1(c.name));
        field(kCard)->setText(c.card);
        pressCircularButton();
        if (!c.saved) {
            EXPECT_EQ(dialogTexts(), (QStringList{S::attention(), invalid}));
            closeDialogs();
            EXPECT_EQ(field(kCard)->text(), c.card);
            EXPECT_EQ(funds(), before);
            // The refused form is still open and has to be closed by hand; an accepted one closes
            // itself.
            closeTop();
            continue;
        }
        closeDialogs();
        EXPECT_EQ(currentPage(), window().root());
        // The number is stored with its blanks as typed, not in a normalised form.
        EXPECT_EQ(column("card_number || '/' || type", newest()), c.card + "/2");
    }
}

TEST_F(FundAccEditorTest, ANewAccountWritesEveryFieldAsTypedAndANameIsRequired)
{
    open(MyNavi::knownPages().addOrEditAcc(0));
    // Pressed on the untouched form, so the missing name is what gets reported. The same form is
    // then filled in and saved.
    pressCircularButton();
    EXPECT_EQ(dialogTexts(), (QStringList{S::attention(), QStringLiteral("عنوان حساب وارد نشده است.")}));
    closeDialogs();
    const QList<std::pair<QString, QString>> typed{
        {kAccName, "ملت"}, {QStringLiteral("نام دارنده حساب"), "Ali"}, {QStringLiteral("شماره حساب"), "123-45"},
        {kCard, "5555 5555 5555 4444"}, {QStringLiteral("شبا"), "IR12 0000"}, {QStringLiteral("شعبه بانک"), "مرکزی"},
        {kInfo, "جاری"},
    };
    for (const auto& [label, text] : typed)
        field(label)->setText(text);
    Screenshots::saveAtSizes(window().window(), QStringLiteral("acc_form_new"));
    pressCircularButton();
    EXPECT_EQ(dialogTexts(), (QStringList{S::attention(), QStringLiteral("حساب بانکی با موفقیت ثبت شد.")}));
    // All the columns are joined into one text, so a value that landed in the wrong column shows
    // up as a swap. A NULL in any of them makes the whole text NULL in SQL, so a field that wasn't
    // written fails the comparison too.
    EXPECT_EQ(column("name || '|' || owner_name || '|' || account_number || '|' || card_number || '|' || shaba_number "
                     "|| '|' || bank_branch || '|' || info || '|' || type",
                     newest()),
              "ملت|Ali|123-45|5555 5555 5555 4444|IR12 0000|مرکزی|جاری|2");
}

TEST_F(FundAccEditorTest, AnEditWritesTheFormsTextsOnlyAndNeverTheType)
{
    const qint64 acc = MoneySeed::fund(QStringLiteral("ملت"), FundAcc::TYPE_ACC);
    const qint64 cash = MoneySeed::fund(QStringLiteral("دخل"));
    // A fund row with account texts: the fund form leaves them alone.
    DB::update(FundAcc::TABLE, {{FundAcc::OWNER_NAME, "Sara"}, {FundAcc::DEPOSIT, "70.0"}}, {{FundAcc::ID, cash}}, true);
    DB::update(FundAcc::TABLE, {{FundAcc::OWNER_NAME, "Ali"}, {FundAcc::INFO, "جاری"}}, {{FundAcc::ID, acc}}, true);

    open(MyNavi::knownPages().addOrEditAcc(acc));
    // An opening balance is asked for only when adding; an edit form doesn't have the field.
    EXPECT_EQ(field(kFirstBalance), nullptr);
    EXPECT_EQ(field(QStringLiteral("نام دارنده حساب"))->text(), "Ali");
    EXPECT_EQ(field(kInfo)->text(), "جاری");
    Screenshots::saveAtSizes(window().window(), QStringLiteral("acc_form_edit"));
    // Just the name changes here, so the owner loaded into the form must come back unchanged from
    // the save.
    field(kAccName)->setText(QStringLiteral("ملت مرکزی"));
    pressCircularButton();
    // Unlike adding, an edit closes without a confirmation.
    EXPECT_EQ(dialogTexts(), QStringList());
    EXPECT_EQ(currentPage(), window().root());
    EXPECT_EQ(column("name || '|' || owner_name || '|' || type", acc), "ملت مرکزی|Ali|2");

    open(new ActivityAddOrEditFund(cash));
    EXPECT_EQ(field(kFirstBalance), nullptr);
    EXPECT_EQ(field(QStringLiteral("نام دارنده حساب")), nullptr);
    field(kFundName)->setText(QStringLiteral("دخل ۲"));
    field(kInfo)->setText(QStringLiteral("کشو"));
    pressCircularButton();
    // Name and info are the new texts, while the owner, the type and the stored total of 70.0 are
    // still those from before the edit.
    EXPECT_EQ(column("name || '|' || info || '|' || owner_name || '|' || type || '|' || deposit", cash), "دخل ۲|کشو|Sara|1|70.0");
}

TEST_F(FundAccEditorTest, AFailedOpeningDepositLeavesNoFundAndThePageAsTyped)
{
    // The fund and its opening deposit have to be saved together or not at all. The trigger
    // refuses the deposit, so the fund row must not remain on its own.
    ASSERT_TRUE(DB::exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON deposit BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // Compared with a count taken beforehand, because the table already holds funds at this point.
    const qint64 before = funds();
    auto* form = open(new ActivityAddOrEditFund(0));
    type(kFundName, QStringLiteral("دخل"));
    type(kFirstBalance, QStringLiteral("500"));
    pressCircularButton();
    EXPECT_EQ(dialogTexts(), (QStringList{S::error(), S::error_try_again_later()}));
    closeDialogs();
    EXPECT_EQ(currentPage(), form);
    EXPECT_EQ(field(kFundName)->text(), "دخل");
    EXPECT_EQ(field(kFirstBalance)->text(), "500");
    EXPECT_EQ(funds(), before);
}

TEST_F(FundAccEditorTest, TheRightsOfTheKindAreTestedAtEveryBuild)
{
    const qint64 acc = MoneySeed::fund(QStringLiteral("ملت"), FundAcc::TYPE_ACC);
    struct Case {
        const char* name;
        QHash<QString, int> rights;
        bool account;
        qint64 id;
        bool shown;
    };
    // Adding and editing are separate rights, and funds and accounts each have their own. The add
    // right for accounts therefore neither opens the form for a new fund nor lets an existing
    // account be edited.
    const Case cases[] = {
        {"add fund", {{"add_fund", 2}}, false, 0, true},
        {"add fund refused", {{"add_acc", 2}}, false, 0, false},
        {"add account", {{"add_acc", 2}}, true, 0, true},
        {"edit account refused", {{"add_acc", 2}}, true, acc, false},
        {"edit account", {{"edit_acc", 2}}, true, acc, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        staff(c.rights);
        // The cast gives both branches of the conditional a common type, as the two form classes
        // are unrelated pointer types to the compiler.
        open(c.account ? static_cast<QWidget*>(new ActivityAddOrEditAcc(c.id)) : new ActivityAddOrEditFund(c.id));
        // The name field stands for the whole form: without the right, it isn't built.
        EXPECT_EQ(field(c.account ? kAccName : kFundName) != nullptr, c.shown);
        closeTop();
    }
}

TEST_F(FundAccEditorTest, TheAccountPickerAddsAnAccountAndListsIt)
{
    // The callback is empty because nothing gets picked; the test only looks at which rows are
    // listed.
    auto* picker = static_cast<ActivitySelect*>(MyNavi::knownPages().select({.kind = "acc", .onPicked = [](const QList<qint64>&) {}}));
    Common::openActivity(picker);
    TestWindow::settle();
    auto* add = picker->appBar()->findChild<QAbstractButton*>(QStringLiteral("selectAdd"));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->toolTip(), QStringLiteral("ثبت حساب بانکی جدید"));
    QTest::mouseClick(add, Qt::LeftButton);
    TestWindow::settle();
    ASSERT_NE(top<ActivityAddOrEditAcc>(), nullptr);
    type(kAccName, QStringLiteral("تجارت"));
    pressCircularButton();
    closeDialogs();
    // Saving returns to the very picker the form was opened from, which then has to list the new
    // account without being reopened.
    ASSERT_EQ(currentPage(), picker);
    const qint64 id = newest();
    ASSERT_TRUE(QTest::qWaitFor([picker, id] {
        const QList<SelectStruct>& rows = picker->shownRows();
        return std::any_of(rows.begin(), rows.end(), [id](const SelectStruct& row) { return row.id == id; });
    }));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("acc_picker_after_add"));
}
