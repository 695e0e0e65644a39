/*
 * Exercises the person form from opening to stored row, including its opening balance, group
 * choice, duplicate questions, rights and pasted input. The form is opened through the page
 * factory with a callback that reports a new person's id, and the tests use that id to read back
 * the person and pay_recive rows. Group changes pass through further pages stacked on the form,
 * the selection page and then the group form, and return to it before saving. Since one window and
 * database serve a whole test, looped cases have to finish or close their form before the next one
 * opens.
 */
#include <QAbstractButton>
#include <QClipboard>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "core/S.h"
#include "data/DB.h"
#include "data/person/PersonGroup.h"
#include "kit/MyCheckBox.h"
#include "kit/MyDateView.h"
#include "kit/MyEditText.h"
#include "kit/MyNavi.h"
#include "kit/MyTag.h"
#include "kit/MyText.h"
#include <QToolButton>
#include "pages/person/ActivityAddOrEditPerson.h"
#include "pages/person/ActivityAddOrEditPersonGroup.h"
#include "pages/pickers/ActivitySelect.h"
#include "kit/MyAppBar.h"
#include "kit/MyBtn.h"
#include "kit/list/MyList.h"
#include "support/DialogHelpers.h"
#include "support/MoneySeed.h"
#include "support/PageFixture.h"
#include "support/Screenshots.h"

using H = DialogHelpers;

namespace {

const QString kName = QStringLiteral("اسم شخص");
const QString kPhone = QStringLiteral("شماره تماس");
// The order matters: row() returns its values in it, and tests index into them, with 0 for the
// name, 1 for the phone and 3 for the group text.
const QStringList kColumns{"name",          "phone",         "address",  "person_group", "birthday", "code_eghtesadi",
                           "code_shenase_meli", "postal_code", "location", "link",         "info"};

class ActivityAddOrEditPersonTest : public PageFixture {
protected:
    // Clears added_ first, so that an id left by an earlier case cannot pass for the result of
    // this form. The callback captures the fixture and fills added_ when the form reports a new
    // person.
    ActivityAddOrEditPerson* openForm(qint64 id)
    {
        added_ = 0;
        QWidget* page = MyNavi::knownPages().addOrEditPerson(id, [this](qint64 newId) { added_ = newId; });
        return qobject_cast<ActivityAddOrEditPerson*>(open(page));
    }
    QStringList row(qint64 id)
    {
        QStringList values;
        // A missing person gives eleven empty strings instead of a short list, so indexing stays
        // valid. NULL and empty text look the same in the result.
        const std::optional<QVariantMap> found =
            DB::queryRow(QStringLiteral("SELECT * FROM person WHERE person_id = ?"), {id});
        for (const QString& column : kColumns)
            values << (found ? found->value(column).toString() : QString());
        return values;
    }
    // Clicks the checkbox found on the current page, which is the creditor box on this form.
    // ASSERT_NE returns from this helper only, so the calling test goes on after a failure here.
    static void tick()
    {
        auto* box = MyNavi::navi()->currentPage()->findChild<MyCheckBox*>();
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box, Qt::LeftButton);
        TestWindow::settle();
    }
    // Id of the person just added, or 0 while no form has reported one. Saving an edit leaves it
    // at 0.
    qint64 added_ = 0;
};

} // namespace

TEST_F(ActivityAddOrEditPersonTest, ANewPersonWithEveryFieldAndTheOpeningBalanceBothWays)
{
    struct Case {
        const char* name;
        bool creditor;
        QString amount;
        QString label;
        std::optional<std::pair<qint64, QString>> opening;  // payer side: the person (true) and the info text
    };
    // The same amount is entered from both sides. A creditor becomes the payer of the opening row,
    // a debtor its receiver, and an amount of 0 is expected to write no row at all.
    const Case cases[] = {
        {"creditor", true, QStringLiteral("150000"), QStringLiteral("طلب قبلی"),
         std::pair<qint64, QString>{1, QStringLiteral("طلب قبلی شخص")}},
        {"debtor", false, QStringLiteral("150000"), QStringLiteral("بدهی قبلی"),
         std::pair<qint64, QString>{0, QStringLiteral("بدهی قبلی شخص")}},
        {"zero", false, QStringLiteral("0"), QStringLiteral("بدهی قبلی"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActivityAddOrEditPerson* form = openForm(0);
        ASSERT_NE(form, nullptr);
        type(kName, QStringLiteral("علی ") + QString::fromLatin1(c.name));
        // The index of the case ends the number, giving 09120, 09121 and 09122. With the names
        // differing too, no duplicate question interrupts the save.
        const QString phone = QStringLiteral("0912%1").arg(&c - cases);
        type(kPhone, phone);
        type(QStringLiteral("آدرس"), QStringLiteral("تهران"));
        type(QStringLiteral("کد پستی"), QStringLiteral("123"));
        type(QStringLiteral("شناسه ملی"), QStringLiteral("456"));
        type(QStringLiteral("کد اقتصادی"), QStringLiteral("789"));
        type(QStringLiteral("لینک سایت یا فضای مجازی"), QStringLiteral("x.ir"));
        // Ticking has to come before the amount, because it turns the label "بدهی قبلی" into "طلب
        // قبلی", and the amount field is looked up by that label.
        if (c.creditor)
            tick();
        type(c.label, c.amount);
        if (c.creditor)
            Screenshots::saveAtSizes(window().window(), QStringLiteral("person_form_new"));
        pressCircularButton();

        ASSERT_GT(added_, 0);
        EXPECT_EQ(currentPage(), window().root());
        // The empty places are group, birthday, location and info, which were not filled in. The
        // three codes get different numbers so that a mix-up of columns would show.
        EXPECT_EQ(row(added_), (QStringList{QStringLiteral("علی ") + QString::fromLatin1(c.name), phone, "تهران", "", "",
                                            "789", "456", "123", "", "x.ir", ""}));
        // Looks on both sides, so a row written with the person on the wrong side is still found
        // and then fails the checks below.
        const QList<QVariantMap> openings = DB::query(
            QStringLiteral("SELECT payer_id, receiver_id, amount, info, fund_acc_id FROM pay_recive WHERE payer_id = ? OR receiver_id = ?"),
            {added_, added_});
        // The person is flagged with must_update only when an opening row was written; the zero
        // case leaves it at 0.
        EXPECT_EQ(MoneySeed::count(QStringLiteral("SELECT must_update FROM person WHERE person_id = ?"), {added_}),
                  c.opening ? 1 : 0);
        if (!c.opening) {
            EXPECT_TRUE(openings.isEmpty());
            continue;
        }
        ASSERT_EQ(openings.size(), 1);
        const bool payer = c.opening->first == 1;
        // The side opposite the person is held by -1, so a creditor's row reads person to -1 and a
        // debtor's -1 to person.
        EXPECT_EQ(openings[0].value("payer_id").toLongLong(), payer ? added_ : -1);
        EXPECT_EQ(openings[0].value("receiver_id").toLongLong(), payer ? -1 : added_);
        // The amount is read back as a decimal number, hence the ".0" after the typed 150000.
        EXPECT_EQ(openings[0].value("amount").toString(), "150000.0");
        EXPECT_EQ(openings[0].value("info").toString(), c.opening->second);
        EXPECT_TRUE(openings[0].value("fund_acc_id").isNull());
    }
    // An opening balance moves no money in any fund.
    EXPECT_EQ(MoneySeed::count("SELECT COUNT(*) FROM deposit"), 0);
    EXPECT_EQ(MoneySeed::count("SELECT COUNT(*) FROM withdrawal"), 0);
}

TEST_F(ActivityAddOrEditPersonTest, NumbersTheFieldsCannotHoldAreRefusedWithANoticeAndNothingOfThemIsStored)
{
    const QString invalid = QStringLiteral("مقدار وارد شده معتبر نیست");
    const QString debt = QStringLiteral("بدهی قبلی");
    struct Case {
        const char* name;
        QString label;
        QString pasted;
        QString shown;    // the field after the paste
        QString message;  // none: taken
    };
    // A paste is taken whole or not at all: "0912abc" leaves the phone empty, not cut to "0912". A
    // plus is accepted only at the start. For the debt the limit is twelve digits, so 999999999999
    // passes and is shown with separators, while 1000000000000, one more, is refused.
    const Case cases[] = {
        {"letters in the phone", kPhone, "0912abc", "", invalid},
        {"a plus inside the phone", kPhone, "0912+1", "", invalid},
        {"a leading plus", kPhone, "+98912", "+98912", ""},
        {"letters in the debt", debt, "12a", "", invalid},
        {"an exponent", debt, "1e5", "", invalid},
        {"a negative debt", debt, "-500", "", invalid},
        {"more than the field holds", debt, "1000000000000", "", QStringLiteral("بیشترین مبلغ مجاز 999,999,999,999 است")},
        {"the most it holds", debt, "999999999999", "999,999,999,999", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActivityAddOrEditPerson* form = openForm(0);
        ASSERT_NE(form, nullptr);
        type(kName, QString::fromLatin1(c.name));
        QLineEdit* typed = field(c.label);
        ASSERT_NE(typed, nullptr);
        QGuiApplication::clipboard()->setText(c.pasted);
        typed->setFocus();
        // The text goes in through Ctrl+V and not setText, so it takes the path of a user's paste.
        QTest::keyClick(typed, Qt::Key_V, Qt::ControlModifier);
        TestWindow::settle();
        EXPECT_EQ(typed->text(), c.shown);
        // Told under the field, with no dialog to take the keyboard.
        EXPECT_EQ(qobject_cast<MyEditText*>(typed)->notice(), c.message);
        EXPECT_EQ(dialogTexts(), QStringList());
        EXPECT_EQ(QApplication::focusWidget(), typed);
        // A refused paste does not block the save: the field is simply empty, so the person is
        // stored without that value.
        pressCircularButton();
        ASSERT_GT(added_, 0);
        EXPECT_EQ(row(added_)[1], c.label == kPhone ? c.shown : QString());
        // A debtor is the receiver of the opening row. Without such a row the value reads as empty
        // text.
        const QString opening = DB::value(QStringLiteral("SELECT amount FROM pay_recive WHERE receiver_id = ?"), {added_}).toString();
        // Empty text is expected for the phone cases and for refused debts, which leaves the last
        // case as the one with an amount.
        EXPECT_EQ(opening, c.shown.isEmpty() || c.label == kPhone ? QString() : QStringLiteral("999999999999.0"));
    }
}

TEST_F(ActivityAddOrEditPersonTest, EditingWritesThePersonColumnsOnlyAndOffersNoOpeningAmount)
{
    // The group text holds an unknown id and a repeat on purpose, to see what the form makes of
    // them on loading and on saving.
    const qint64 id = DB::insert("person", {{"name", "رضا"}, {"phone", "0912"}, {"person_group", "2#99#1#2#"},
                                            {"birthday", "1370/01/02"}, {"location", "35.1, 51.2"}},
                                 true);
    ActivityAddOrEditPerson* form = openForm(id);
    ASSERT_NE(form, nullptr);
    // Group 99 does not exist: it is dropped; the repeat of 2 is read once.
    EXPECT_EQ(form->selectedGroups(), (QList<qint64>{2, 1}));
    EXPECT_EQ(field(kName)->text(), "رضا");
    EXPECT_EQ(field(QStringLiteral("مختصات"))->text(), "35.1, 51.2");
    EXPECT_EQ(form->findChild<MyDateView*>()->text(), "1370/01/02");
    // The opening balance belongs to new persons, so the debt field is absent when editing.
    EXPECT_EQ(field(QStringLiteral("بدهی قبلی")), nullptr);
    Screenshots::saveAtSizes(window().window(), QStringLiteral("person_form_edit"));
    // The creditor box is there, yet an edit writes nothing from it.
    tick();
    EXPECT_EQ(field(QStringLiteral("طلب قبلی")), nullptr);
    type(kPhone, QStringLiteral("345"));
    pressCircularButton();
    // The callback reports additions only, so it was not called for this save.
    EXPECT_EQ(added_, 0);
    EXPECT_EQ(currentPage(), window().root());
    // The typed "345" was added to the loaded "0912". The groups were selected as 2, 1 and are
    // written last first, as "1#2#", without the unknown 99 and the second 2.
    EXPECT_EQ(row(id), (QStringList{"رضا", "0912345", "", "1#2#", "1370/01/02", "", "", "", "35.1, 51.2", "", ""}));
    EXPECT_EQ(MoneySeed::count("SELECT COUNT(*) FROM pay_recive"), 0);
}

TEST_F(ActivityAddOrEditPersonTest, GroupsAreChosenOnTheSelectionPageWhereNewGroupsAreAdded)
{
    const qint64 id = DB::insert("person", {{"name", "رضا"}, {"person_group", "1#"}}, true);
    ActivityAddOrEditPerson* form = openForm(id);
    QList<MyTag*> chips = form->findChildren<MyTag*>();
    ASSERT_EQ(chips.size(), 1);
    EXPECT_EQ(chips[0]->label()->text(), "مشتری");
    // The chip cannot be removed on the form itself; the choice is changed on the selection page.
    EXPECT_EQ(chips[0]->closeIcon(), nullptr);

    QTest::mouseClick(field(QStringLiteral("گروه اشخاص")), Qt::LeftButton);
    TestWindow::settle();
    auto* select = top<ActivitySelect>();
    ASSERT_NE(select, nullptr);
    // The selection page starts from the person's present groups, so confirming it unchanged would
    // keep them.
    EXPECT_EQ(select->selectedIds(), QList<qint64>{1});
    // A new group from the selection page's own button, through the group form.
    QTest::mouseClick(select->appBar()->findChild<QAbstractButton*>("selectAdd"), Qt::LeftButton);
    TestWindow::settle();
    ASSERT_NE(top<ActivityAddOrEditPersonGroup>(), nullptr);
    type(QStringLiteral("عنوان گروه اشخاص"), QStringLiteral("عمده"));
    pressCircularButton();
    // Saving the group closes only the group form. The same selection page must be on top again,
    // with its state kept, for the choice below to work.
    ASSERT_EQ(top<ActivitySelect>(), select);
    // The new group's id is not reported to the test, so it is looked up by the name just typed.
    const qint64 added = MoneySeed::count("SELECT person_group_id FROM person_group WHERE name = 'عمده'");
    Screenshots::save(window().window(), QStringLiteral("person_form_groups"));
    choose({added, 1});  // ticks the new group, unticks group 1, confirms
    EXPECT_EQ(currentPage(), form);
    EXPECT_EQ(form->selectedGroups(), QList<qint64>{added});
    EXPECT_EQ(form->findChildren<MyTag*>().size(), 1);
    // Calls save() directly; the chips on the form changed earlier, but the row is checked only
    // after this call.
    form->save();
    EXPECT_EQ(row(id)[3], QString::number(added) + "#");
}

TEST_F(ActivityAddOrEditPersonTest, AGroupRemovedThroughTheSelectionPageLeavesThePersonsChoice)
{
    // This extra group is the one to be removed, and it stands first in the person's list, so the
    // test shows that the remaining group 1 survives the removal.
    const qint64 colleague = DB::insert("person_group", {{"name", "همکار"}, {"type", "3"}}, true);
    const qint64 id = DB::insert("person", {{"name", "رضا"}, {"person_group", QString::number(colleague) + "#1#"}}, true);
    ActivityAddOrEditPerson* form = openForm(id);
    ASSERT_EQ(form->selectedGroups(), (QList<qint64>{colleague, 1}));
    QTest::mouseClick(field(QStringLiteral("گروه اشخاص")), Qt::LeftButton);
    TestWindow::settle();
    auto* select = top<ActivitySelect>();
    ASSERT_NE(select, nullptr);

    // The row's edit button opens the group form, whose removal the list shows once committed.
    const QList<SelectStruct>& rows = select->shownRows();
    // rowWidget() takes a position and not an id, so the group is searched for in the shown rows
    // and its distance from the start becomes the row index.
    const auto shown = std::find_if(rows.begin(), rows.end(), [colleague](const SelectStruct& r) { return r.id == colleague; });
    ASSERT_NE(shown, rows.end());
    QWidget* tile = select->list()->rowWidget(int(shown - rows.begin()));
    ASSERT_NE(tile, nullptr);
    QTest::mouseClick(tile->findChild<QAbstractButton*>("selectEdit"), Qt::LeftButton);
    TestWindow::settle();
    auto* groupForm = top<ActivityAddOrEditPersonGroup>();
    ASSERT_NE(groupForm, nullptr);
    QTest::mouseClick(groupForm->findChild<QToolButton*>("removeGroup"), Qt::LeftButton);
    TestWindow::settle();
    H::pressEnter();
    TestWindow::settle();
    ASSERT_EQ(top<ActivitySelect>(), select);
    // The list may refresh after the group form has closed, so this polls until the removed group
    // is gone and fails on timeout. The rows are fetched anew on each try, since an earlier
    // reading could be outdated.
    EXPECT_TRUE(QTest::qWaitFor([select, colleague] {
        const QList<SelectStruct>& rows = select->shownRows();
        return std::none_of(rows.begin(), rows.end(), [colleague](const SelectStruct& r) { return r.id == colleague; });
    }));

    // Confirmed, the choice holds the live group only, and so does the stored text.
    QTest::mouseClick(select->confirmButton(), Qt::LeftButton);
    TestWindow::settle();
    ASSERT_EQ(currentPage(), form);
    EXPECT_EQ(form->selectedGroups(), QList<qint64>{1});
    form->save();
    EXPECT_EQ(row(id)[3], "1#");
}

TEST_F(ActivityAddOrEditPersonTest, DuplicateNameAndPhoneQuestions)
{
    // Its own id is kept for the first case, where saving a person unchanged must not count the
    // person as a duplicate of itself.
    const qint64 self = DB::insert("person", {{"name", "مریم"}, {"phone", "0911"}}, true);
    DB::insert("person", {{"name", "سارا"}, {"phone", "0922"}}, true);
    DB::insert("person", {{"name", "نازنین"}, {"phone", "0933"}, {"remove", 1}}, true);
    const QString nameQuestion = QStringLiteral("قبلا شخصی با این اسم ثبت شده است. آیا مایل هستید ذخیره شود؟");
    const QString phoneQuestion = QStringLiteral("قبلا شخصی با این شماره موبایل ثبت شده است. آیا مایل هستید ذخیره شود؟");
    struct Case {
        const char* name;
        qint64 id;
        QString personName;
        QString phone;
        QStringList answers;    // pressed on each question, in turn
        QStringList questions;  // asked, in turn
        bool saved;
    };
    // Answers and questions are matched by index. "سارا" with "0922" repeats both values of one
    // person, so the name is asked first and the phone after it is confirmed. "شیما" is a new
    // name, so only the phone, held by "مریم", is asked about. The removed "نازنین" raises neither
    // question.
    const Case cases[] = {
        {"own row excluded", self, "مریم", "0911", {}, {}, true},
        {"removed person does not count", 0, "نازنین", "0933", {}, {}, true},
        {"empty phone never asks", 0, "نرگس", "", {}, {}, true},
        {"name then phone", 0, "سارا", "0922", {"ذخیره کن", "ذخیره کن"}, {nameQuestion, phoneQuestion}, true},
        {"phone refused", 0, "شیما", "0911", {"لغو"}, {phoneQuestion}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActivityAddOrEditPerson* form = openForm(c.id);
        // An edited person's form arrives filled, and type() would append to the old name, so both
        // fields are emptied first.
        field(kName)->clear();
        type(kName, c.personName);
        field(kPhone)->clear();
        type(kPhone, c.phone);
        pressCircularButton();
        // Each question is answered before the next one is read, as the second appears only after
        // the first is confirmed. With no questions the loop is skipped and the check below
        // expects no dialog.
        for (qsizetype i = 0; i < c.questions.size(); ++i) {
            EXPECT_EQ(dialogTexts(), (QStringList{S::attention(), c.questions[i]}));
            if (i == 0 && c.questions.size() > 1)
                Screenshots::save(window().window(), QStringLiteral("person_form_duplicate"));
            ASSERT_TRUE(H::press(c.answers[i]));
            TestWindow::settle();
        }
        EXPECT_EQ(H::openDialogCount(), 0);
        // A saved form is closed and no longer the current page; a refused one is still there and
        // needs closing before the next case.
        EXPECT_EQ(currentPage() != form, c.saved);
        if (!c.saved)
            window().navi()->closePage(form);
        TestWindow::settle();
    }
}

TEST_F(ActivityAddOrEditPersonTest, ConfirmedQuestionsAreNotAskedAgainAndAnEmptyNameIsRefused)
{
    DB::insert("person", {{"name", "سارا"}, {"phone", "0922"}}, true);
    ActivityAddOrEditPerson* form = openForm(0);
    pressCircularButton();
    // The form is still blank here, and the missing name is reported on its own with just an OK
    // button, so it cannot be confirmed away like a duplicate.
    EXPECT_EQ(dialogTexts(), (QStringList{S::attention(), QStringLiteral("نام شخص وارد نشده است.")}));
    EXPECT_EQ(H::buttons(), QStringList{S::ok()});
    closeDialogs();

    type(kName, QStringLiteral("سارا"));
    type(kPhone, QStringLiteral("0922"));
    pressCircularButton();
    // Confirms the name question. The form has to remember this answer even though the save is
    // cancelled at the next question.
    ASSERT_TRUE(H::press(QStringLiteral("ذخیره کن")));
    TestWindow::settle();
    // "لغو" on the phone question; the second press asks about the phone only.
    ASSERT_TRUE(H::press(QStringLiteral("لغو")));
    TestWindow::settle();
    EXPECT_EQ(currentPage(), form);
    pressCircularButton();
    // Index 0 is the dialog title and 1 its message. Had the name answer been forgotten, the name
    // question would stand here again.
    EXPECT_EQ(dialogTexts()[1], QStringLiteral("قبلا شخصی با این شماره موبایل ثبت شده است. آیا مایل هستید ذخیره شود؟"));
    ASSERT_TRUE(H::press(QStringLiteral("ذخیره کن")));
    TestWindow::settle();
    // The seeded person and one new one: the cancelled attempt stored nothing.
    EXPECT_EQ(MoneySeed::count("SELECT COUNT(*) FROM person WHERE name = 'سارا'"), 2);
}

TEST_F(ActivityAddOrEditPersonTest, TheGroupTextAsStoredAndRead)
{
    // Only these ids count as existing groups, so 7 in the cases below stands for one that is
    // gone.
    const QList<PersonGroup_i> live{{.ID = 1}, {.ID = 2}, {.ID = 5}};
    struct Case {
        QString text;
        QList<qint64> read;
    };
    const Case cases[] = {
        {"", {}},
        {"5#2#", {5, 2}},
        {"2#5#", {2, 5}},
        {"2#7#5", {2, 5}},      // a removed group, no trailing "#"
        {"5#5#2#", {5, 2}},     // a repeat
        {"#x#1##", {1}},
    };
    // Reading keeps the order of the text and the first of any repeat, and skips empty pieces,
    // non-numbers and ids that are not live. From "#x#1##" only 1 remains, and a last id counts
    // even without its closing "#".
    for (const Case& c : cases)
        EXPECT_EQ(ActivityAddOrEditPerson::readGroups(c.text, live), c.read) << c.text.toStdString();
    // The last chosen comes first: 2 then 5 is stored "5#2#", and read back and saved again "2#5#".
    EXPECT_EQ(ActivityAddOrEditPerson::groupText({2, 5}), "5#2#");
    EXPECT_EQ(ActivityAddOrEditPerson::groupText(ActivityAddOrEditPerson::readGroups("5#2#", live)), "2#5#");
    // No groups are stored as empty text, without a lone "#".
    EXPECT_EQ(ActivityAddOrEditPerson::groupText({}), "");
}

TEST_F(ActivityAddOrEditPersonTest, TheRightsDecideBetweenTheFormAndTheDeniedPage)
{
    const qint64 own = DB::insert("person", {{"name", "خودم"}}, true);
    // insert_by_user marks this row as someone else's. The row above leaves it out and counts as
    // the current user's own, which is what level 1 allows to be edited.
    const qint64 other = DB::insert("person", {{"name", "دیگری"}, {"insert_by_user", "someone"}}, true);
    struct Case {
        const char* name;
        QHash<QString, int> rights;
        qint64 id;
        bool form;
    };
    const Case cases[] = {
        {"add none", {{"add_person", 0}}, 0, false},
        {"add own rows", {{"add_person", 1}}, 0, true},
        {"edit none", {{"edit_person", 0}}, own, false},
        {"edit own row", {{"edit_person", 1}}, own, true},
        {"edit another's row", {{"edit_person", 1}}, other, false},
        {"edit all", {{"edit_person", 2}}, other, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rights are set before opening, because the page chooses between form and denied notice
        // as it is opened, not on saving.
        staff(c.rights);
        ActivityAddOrEditPerson* form = openForm(c.id);
        // The denied page is of the same type as the form, so the two are told apart by content:
        // either the name field exists or the notice is shown, never both.
        EXPECT_EQ(field(kName) != nullptr, c.form);
        EXPECT_EQ(H::hasText(QStringLiteral("دسترسی محدود"), form), !c.form);
        if (!c.form && c.id == 0)
            Screenshots::save(window().window(), QStringLiteral("person_form_denied"));
        // Nothing is saved in these cases, so the page stays open in either outcome and is closed
        // here for the next one.
        window().navi()->closePage(form);
        TestWindow::settle();
    }
}

// A new person's form opens with the keyboard in the name: the first keys typed are the name.
TEST_F(ActivityAddOrEditPersonTest, ANewPersonStartsAtTheName)
{
    // Nothing is clicked or focused after opening, so the focus found below is the form's own
    // doing.
    ASSERT_NE(openForm(0), nullptr);
    QLineEdit* name = field(kName);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), name);
    for (const QChar c : QStringLiteral("رضا")) {
        // The event carries no key code, only the character as its text, which is what a line edit
        // inserts. The focused widget is asked for again for each character, so a focus that moved
        // away while typing would leave the name incomplete.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(QApplication::focusWidget(), &press);
    }
    EXPECT_EQ(name->text(), QStringLiteral("رضا"));
}

TEST_F(ActivityAddOrEditPersonTest, AnOverlongPastedNameIsCutToTheLimitAndTheFieldSaysSo)
{
    ActivityAddOrEditPerson* form = openForm(0);
    ASSERT_NE(form, nullptr);
    QLineEdit* name = field(kName);
    ASSERT_NE(name, nullptr);
    // The phrase is 20 characters with its final space, so 17 repeats make 340, and cutting at 339
    // drops the last space.
    const QString pasted = QStringLiteral("فروشگاه لوازم خانگی ").repeated(17).left(339);
    QGuiApplication::clipboard()->setText(pasted);
    name->setFocus();
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    TestWindow::settle();
    // Unlike a bad number, a long name is not refused whole: the first 100 characters stay. That
    // is five full phrases, so the kept text ends in a space.
    EXPECT_EQ(name->text(), pasted.left(100));
    EXPECT_EQ(qobject_cast<MyEditText*>(name)->notice(), QStringLiteral("فقط 100 نویسه اول نگه داشته شد"));
    EXPECT_EQ(dialogTexts(), QStringList());
    EXPECT_EQ(QApplication::focusWidget(), name);
    Screenshots::save(window().window(), QStringLiteral("person_form_name_cut"));
    pressCircularButton();
    ASSERT_GT(added_, 0);
    // The stored name equals the cut text with its final space, so saving neither trims it nor
    // brings back the lost part.
    EXPECT_EQ(row(added_)[0], pasted.left(100));
}
