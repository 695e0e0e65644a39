/*
 * Exercises the page where a user edits message templates: what it shows at first, what a save
 * writes, what a refused save leaves behind, and what leaving without saving keeps. The fixture
 * opens the page through MyNavi and reaches its fields by their label texts. Results are checked
 * from three sides: the page itself, the DraftMessages getters and the rows of the setting table,
 * whose keys begin with the user's name.
 */
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "core/S.h"
#include "core/login/Login.h"
#include "data/DB.h"
#include "data/DraftMessages.h"
#include "data/Settings.h"
#include "kit/MyCheckBox.h"
#include "kit/MyNavi.h"
#include "kit/SnackBar.h"
#include "pages/settings/ActivityEditDraftMessages.h"
#include "support/DialogHelpers.h"
#include "support/PageFixture.h"
#include "support/Screenshots.h"

namespace {

using H = DialogHelpers;

// The label texts double as the handles by which the tests find the fields, so they have to match
// the page letter for letter.
const QString kExtension = QStringLiteral("متن پسوند(متنی که در ادامه اسم شخص نوشته میشود. برای مثال علی گرامی)");
const QString kDebt = QStringLiteral("متن پیش نویس برای مانده حساب شخص");
const QString kSell = QStringLiteral("متن پیش نویس برای فروش");
const QString kRecive = QStringLiteral("متن پیش نویس برای دریافتی");
const QString kBuy = QStringLiteral("متن پیش نویس برای خرید");
const QString kPay = QStringLiteral("متن پیش نویس برای پرداختی");
const QString kTracking = QStringLiteral("متن پیش نویس برای ارسال کد رهگیری به مشتری");

class ActivityEditDraftMessagesTest : public PageFixture {
protected:
    // The cast gives null if the navigator hands back some other kind of page.
    ActivityEditDraftMessages* openPage()
    {
        return open(qobject_cast<ActivityEditDraftMessages*>(MyNavi::knownPages().editDraftMessages()));
    }
    QStringList shownTexts() const
    {
        // The order of labels here is the order that the expected list of defaults relies on.
        QStringList texts;
        for (const QString& label : {kExtension, kDebt, kSell, kRecive, kBuy, kPay, kTracking})
            texts << field(label)->text();
        return texts;
    }
    void retype(const QString& label, const QString& text)
    {
        field(label)->clear();
        // An empty text means the field is just cleared, with nothing typed.
        if (!text.isEmpty())
            type(label, text);
    }
    // Looked up by object name; the result is null if the page has no such child.
    static MyCheckBox* insertName(QWidget* page) { return page->findChild<MyCheckBox*>(QStringLiteral("insertPersonName")); }
    // The setting keys of the user's templates, in the order they were first written.
    QStringList writtenKeys() const
    {
        QStringList keys;
        // Keys are stored as user name plus setting name. The pattern picks the rows by that
        // prefix and mid cuts it off, leaving for example "buyDebit".
        for (const QVariantList& row : DB::queryLists(QStringLiteral("SELECT setting_key FROM setting WHERE setting_key LIKE ? "
                                                                     "ORDER BY id"),
                                                      {userName() + u'%'}))
            keys << row.value(0).toString().mid(userName().size());
        return keys;
    }
};

} // namespace

TEST_F(ActivityEditDraftMessagesTest, OpensOnTheDefaultsAndSavesInOneCommitInItsOrder)
{
    ActivityEditDraftMessages* page = openPage();
    ASSERT_NE(page, nullptr);
    // The name extension is the one field that starts out empty; the other six show default texts.
    EXPECT_EQ(shownTexts(), (QStringList{QString(), S::draft_debt(), S::draft_sell(), S::draft_recive(), S::draft_buy(),
                                         S::draft_pay(), S::draft_tracking_code()}));
    ASSERT_NE(insertName(page), nullptr);
    EXPECT_FALSE(insertName(page)->value());
    // The description is expected as separate texts on the page, one for each of its lines.
    for (const QString& line : S::draft_desc().split(u'\n'))
        EXPECT_TRUE(H::texts(page).contains(line)) << line.toStdString();
    Screenshots::saveAtSizes(window().window(), QStringLiteral("draft_messages"));

    // Typed in a different order from the one in which the keys are saved, so the key check below
    // can't pass by merely following the typing.
    retype(kSell, QString());
    retype(kDebt, QStringLiteral("مانده شما"));
    retype(kExtension, QStringLiteral("گرامی"));
    page->save();
    TestWindow::settle();
    ASSERT_NE(SnackBar::current(), nullptr);
    EXPECT_EQ(SnackBar::current()->text(), QStringLiteral("ذخیره شد."));
    EXPECT_EQ(top<ActivityEditDraftMessages>(), page) << "the page stays open";
    // All seven keys are written although just three fields were touched.
    EXPECT_EQ(writtenKeys(), (QStringList{"personDebitDraft", "buyDebit", "sellDebit", "payDebit", "reciveDebit",
                                          "TrackingCodeDraft", "extensionName"}));
    // A single distinct update time over the user's rows is taken as the sign that they were
    // written together.
    EXPECT_EQ(DB::value(QStringLiteral("SELECT COUNT(DISTINCT update_time_milli) FROM setting WHERE setting_key LIKE ?"),
                        {userName() + u'%'})
                  .toInt(),
              1)
        << "one commit";
    // An emptied template reads back as its default.
    EXPECT_EQ(DraftMessages::getSellDraft(), S::draft_sell());
    EXPECT_EQ(DraftMessages::getDebitDraft(), QStringLiteral("مانده شما"));
    // Closed and opened again so that the fields are filled from what was stored, not from what
    // was typed.
    window().navi()->closePage(page);
    page = openPage();
    EXPECT_EQ(field(kSell)->text(), S::draft_sell());
    EXPECT_EQ(field(kExtension)->text(), QStringLiteral("گرامی"));
}

TEST_F(ActivityEditDraftMessagesTest, AFailedSaveKeepsNoneOfTheTexts)
{
    ActivityEditDraftMessages* page = openPage();
    retype(kDebt, QStringLiteral("الف"));
    retype(kTracking, QStringLiteral("کد #"));
    // This key comes sixth of the seven in the save order, so other templates have been written by
    // the time it is refused. SQLite's ABORT undoes just the failing statement, so the earlier
    // rows vanish only if the page rolls back the whole save. The trigger fires on inserts alone,
    // which works here because the user has no stored row for the key yet.
    DB::exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON setting WHEN NEW.setting_key LIKE '%TrackingCodeDraft' "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    page->save();
    TestWindow::settle();
    EXPECT_EQ(dialogTexts(), (QStringList{S::error(), S::error_try_again_later()}));
    closeDialogs();
    DB::exec(QStringLiteral("DROP TRIGGER refuse"));
    // Covers the debt text too, whose key is saved first and was not itself refused.
    EXPECT_TRUE(writtenKeys().isEmpty());
    EXPECT_EQ(field(kDebt)->text(), QStringLiteral("الف")) << "the fields keep what was typed";
}

TEST_F(ActivityEditDraftMessagesTest, TheNameChoiceIsStoredAtOnceAndEscapeDropsTheTexts)
{
    ActivityEditDraftMessages* page = openPage();
    // No save follows: the check below expects the choice to be stored by the toggle alone.
    insertName(page)->toggle();
    TestWindow::settle();
    EXPECT_TRUE(DraftMessages::getInsertPersonName());
    retype(kPay, QStringLiteral("تغییر"));
    // With a changed text in the field, Escape has to ask before leaving.
    QTest::keyClick(field(kPay), Qt::Key_Escape);
    TestWindow::settle();
    EXPECT_TRUE(H::hasText(QStringLiteral("آیا برای خروج مطمئن هستید؟")));
    ASSERT_TRUE(H::press(S::yes()));
    TestWindow::settle();
    EXPECT_EQ(top<ActivityEditDraftMessages>(), nullptr);
    // Leaving discards the typed text, and the pay template is still the default, but the name
    // choice made earlier stays.
    EXPECT_TRUE(DraftMessages::getInsertPersonName());
    EXPECT_EQ(DraftMessages::getPayDraft(), S::draft_pay());

    // Another user name on the account has its own templates.
    Login::setLoginUserName(QStringLiteral("another"));
    page = openPage();
    // The choice was switched on under the first user name, so finding it off here shows that it
    // is stored for each name separately.
    EXPECT_FALSE(insertName(page)->value());
    EXPECT_EQ(field(kExtension)->text(), QString());
    // Puts the fixture's user name back, so that what runs after this doesn't work under the other
    // name.
    Login::setLoginUserName(userName());
}
