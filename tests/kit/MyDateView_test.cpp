/*
 * Exercises a date field first as a bare object, where text goes in and parts, rewritten text and
 * weekday come out, and then on a window page, where a click opens a dialog of number pickers. The
 * clock is pinned to kNow, so a fallback to the present has a known result in both calendars. The
 * page tests share one path: place() adds the field and records its reports in a Selected, open()
 * clicks it, typeInto() or an arrow changes a picker, and kOk writes the choice back. The field's
 * callback refers to that Selected, so it must stay alive while the field can still report.
 */
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "core/Clock.h"
#include "core/prefs/MyPreferences.h"
#include "kit/Activity.h"
#include "kit/MyDateView.h"
#include "kit/MyEditText.h"
#include "kit/MyNavi.h"
#include "kit/MyNumberPicker.h"
#include "kit/MyText.h"
#include "support/DialogHelpers.h"
#include "support/Screenshots.h"
#include "support/TempHome.h"
#include "support/TestWindow.h"

using H = DialogHelpers;

namespace {

// Friday 22 March 2024, 09:05:07 local time: Jalali 1403/01/03.
const QDateTime kNow(QDate(2024, 3, 22), QTime(9, 5, 7));
const QString kInvalid = QStringLiteral("تاریخ وارد شده صحیح نمیباشد.");
// The dialog's confirm button is found by this caption, so a changed caption in the dialog has to
// be changed here too.
const QString kOk = QStringLiteral("ثبت");

class MyDateViewTest : public TempHome {
protected:
    void SetUp() override
    {
        // The base set-up runs first and its tear-down last, so the pinned clock lives wholly
        // inside what TempHome prepares.
        TempHome::SetUp();
        Clock::set(kNow);
    }
    void TearDown() override
    {
        // The clock is set through static calls, so without this reset the pinned instant would
        // carry over into later tests of the same process.
        Clock::reset();
        TempHome::TearDown();
    }
};

struct Selected {
    QString text;
    // Reports carry 0 or 1 as the calendar, so -1 keeps an expectation of 0 from passing when
    // nothing was reported.
    int code = -1;
    int calls = 0;
};

// A field on the window's page, as a page places one; every onSelect is kept.
MyDateView* place(TestWindow& w, const QString& text, MyDateViewOptions options, Selected& selected)
{
    // Each report overwrites the text and code, so only the last one can be read; calls tells
    // whether there were more. The options came by value, so the caller's copy keeps its own
    // onSelect.
    options.onSelect = [&selected](const QString& t, int code) {
        selected.text = t;
        selected.code = code;
        ++selected.calls;
    };
    auto* field = new MyDateView(text, QStringLiteral("تاریخ"), options);
    // A widget can hold only one layout, so a second field on the same window joins the layout the
    // first one created.
    auto* layout = w.root()->layout() != nullptr ? w.root()->layout() : new QVBoxLayout(w.root());
    // Adding to the layout makes the root widget the field's parent, which then deletes it; tests
    // must not.
    layout->addWidget(field);
    TestWindow::settle();
    return field;
}

void open(MyDateView* field)
{
    // A field built with returnAsPlainText is clicked on its label, the others on their edit box.
    // The cast gives both branches of the conditional the common type QWidget*.
    QWidget* target = field->editField() != nullptr ? static_cast<QWidget*>(field->editField()) : field->plainText();
    QTest::mouseClick(target, Qt::LeftButton);
    TestWindow::settle();
}

MyNumberPicker* picker(const char* name)
{
    // Null means either that no dialog is open or that the open one lacks this picker; the
    // date-only test relies on the second meaning for "hour".
    return H::openDialog() != nullptr ? H::openDialog()->findChild<MyNumberPicker*>(QLatin1String(name)) : nullptr;
}

// Types into a picker's box as a user would, replacing what it holds.
void typeInto(const char* name, const QString& text)
{
    MyNumberPicker* target = picker(name);
    // A fatal assertion leaves only this helper, not the calling test, which goes on with its next
    // line.
    ASSERT_NE(target, nullptr) << name;
    target->box()->setFocus();
    // With everything selected the first key replaces the old number; otherwise "12" typed into a
    // box holding 1 would be joined to that 1.
    target->box()->selectAll();
    H::type(target->box(), text);
    TestWindow::settle();
}

// The captions of the dialog's buttons; the pickers' arrows have none.
QStringList captions()
{
    QStringList shown = H::buttons();
    // A null QString compares equal to an empty one, so this drops every button without a caption.
    shown.removeAll(QString());
    return shown;
}

DateTimeParts parts(int y, int m, int d, int h = 0, int mi = 0, int s = 0)
{
    return {y, m, d, h, mi, s};
}

} // namespace

TEST_F(MyDateViewTest, ReadsAndWritesTheTextForms)
{
    struct Case {
        const char* name;
        QString text;
        MyDateViewOptions options;
        DateTimeParts parts;
        QString written;
        QString kept;  // the field's text after loading
    };
    // A text that can be read stays in the field as typed, while tString() writes the parts anew
    // with padding: "1402/7/5 - 9:4" is kept, but written as "1402/07/05 - 09:04:00". When now
    // replaces the text, the field shows the rewritten form, unless it is clearable and so left
    // empty. With onlyDate, a time that was read stays in the parts (even 25:99), but now is taken
    // with time 0 instead of 9:05:07.
    const Case cases[] = {
        {"short parts are padded, seconds added", "1402/7/5 - 9:4", {}, parts(1402, 7, 5, 9, 4, 0),
         "1402/07/05 - 09:04:00", "1402/7/5 - 9:4"},
        {"Persian digits", "۱۴۰۲/۰۷/۰۵ - ۰۹:۰۴:۳۰", {}, parts(1402, 7, 5, 9, 4, 30), "1402/07/05 - 09:04:30", "۱۴۰۲/۰۷/۰۵ - ۰۹:۰۴:۳۰"},
        {"date only ignores the time", "1402/7/5 - 9:4", {.onlyDate = true}, parts(1402, 7, 5, 9, 4, 0),
         "1402/07/05", "1402/7/5 - 9:4"},
        {"date only takes an invalid time", "1402/7/5 - 25:99", {.onlyDate = true}, parts(1402, 7, 5, 25, 99, 0),
         "1402/07/05", "1402/7/5 - 25:99"},
        {"a date without a time has time 0", "1402/07/05", {}, parts(1402, 7, 5), "1402/07/05 - 00:00:00",
         "1402/07/05"},
        {"Gregorian leap day", "2024/2/29 - 23:59:59", {.dateType = 1}, parts(2024, 2, 29, 23, 59, 59),
         "2024/02/29 - 23:59:59", "2024/2/29 - 23:59:59"},
        {"empty text gives now", "", {}, parts(1403, 1, 3, 9, 5, 7), "1403/01/03 - 09:05:07", "1403/01/03 - 09:05:07"},
        {"unreadable text gives now", "tomorrow", {}, parts(1403, 1, 3, 9, 5, 7), "1403/01/03 - 09:05:07",
         "1403/01/03 - 09:05:07"},
        {"an invalid date gives now", "1402/12/30", {.onlyDate = true}, parts(1403, 1, 3), "1403/01/03", "1403/01/03"},
        {"now in the Gregorian calendar", "", {.dateType = 1, .onlyDate = true}, parts(2024, 3, 22), "2024/03/22",
         "2024/03/22"},
        {"a clearable field stays empty", "", {.onlyDate = true, .showClearBtn = true}, parts(1403, 1, 3), "1403/01/03",
         ""},
        {"a clearable field drops an invalid text", "1402/13/01", {.onlyDate = true, .showClearBtn = true},
         parts(1403, 1, 3), "1403/01/03", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The field has no parent, window or event loop here, so the text must be complete as soon
        // as the constructor returns.
        MyDateView field(c.text, QStringLiteral("تاریخ"), c.options);
        EXPECT_EQ(field.parts(), c.parts);
        EXPECT_EQ(field.tString(), c.written);
        EXPECT_EQ(field.text(), c.kept);
    }
}

TEST_F(MyDateViewTest, ValidityFollowsTheCalendar)
{
    struct Case {
        int dateType;
        DateTimeParts parts;
        bool valid;
        QString dayName;
    };
    // The accepted span is the same in both calendars: Gregorian 560/3/20 to 3798/12/31 is Jalali
    // -61/1/1 to 3177/10/11, and the rows one day outside it are refused. The weekday depends on
    // the date alone, so 24:00:00 and 23:59:60 make a value invalid yet keep its day name, while
    // an impossible date has an empty one.
    const Case cases[] = {
        {0, parts(1403, 12, 30), true, QStringLiteral("پنجشنبه")},  // leap year; 20 March 2025
        {0, parts(1402, 12, 30), false, ""},
        {0, parts(1402, 12, 29), true, QStringLiteral("سهشنبه")},  // 19 March 2024
        {0, parts(1402, 5, 9), true, QStringLiteral("دوشنبه")},    // 31 July 2023
        {0, parts(1403, 1, 3), true, QStringLiteral("جمعه")},
        {0, parts(1403, 1, 4), true, QStringLiteral("شنبه")},
        {0, parts(1403, 7, 31), false, ""},
        {0, parts(0, 1, 1), true, QStringLiteral("چهارشنبه")},
        {0, parts(-61, 1, 1), true, QStringLiteral("پنجشنبه")},  // 20 March 560
        {0, parts(3177, 10, 11), true, QStringLiteral("دوشنبه")},  // 31 December 3798
        {0, parts(3177, 10, 12), false, ""},
        {0, parts(1402, 0, 1), false, ""},
        {0, parts(1402, 1, 1, 24, 0, 0), false, QStringLiteral("سهشنبه")},  // the time is checked, not the day
        {1, parts(2024, 2, 29), true, QStringLiteral("Thursday")},
        {1, parts(2023, 2, 29), false, ""},
        {1, parts(2023, 7, 31), true, QStringLiteral("Monday")},
        {1, parts(2024, 3, 24), true, QStringLiteral("Sunday")},
        {1, parts(559, 12, 31), false, ""},
        {1, parts(560, 3, 19), false, ""},
        {1, parts(560, 3, 20), true, QStringLiteral("Thursday")},
        {1, parts(3798, 12, 31), true, QStringLiteral("Monday")},
        {1, parts(3799, 1, 1), false, ""},
        {1, parts(2024, 1, 1, 23, 59, 60), false, QStringLiteral("Monday")},
    };
    // One field serves all rows, so each row sets both the calendar and the parts, leaving nothing
    // from the row before.
    MyDateView field(QString(), QStringLiteral("تاریخ"), {});
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1: %2/%3/%4").arg(c.dateType).arg(c.parts.year).arg(c.parts.month).arg(c.parts.day).toStdString());
        field.setDateType(c.dateType);
        field.setParts(c.parts);
        EXPECT_EQ(field.isValid(), c.valid);
        EXPECT_EQ(field.getDayName(), c.dayName);
        // The written text is empty exactly when the value is invalid, also where only the time is
        // wrong and a day name still exists.
        EXPECT_EQ(field.tString().isEmpty(), !c.valid);
    }
}

TEST_F(MyDateViewTest, CalendarComesFromTheDeviceOnce)
{
    // The preference has to be stored before the field is built, because the field takes its
    // calendar from it when the options name none.
    MyPreferences::setString(QStringLiteral("selected_lang"), QStringLiteral("1"));
    MyDateView gregorian(QString(), QStringLiteral("تاریخ"), {.onlyDate = true});
    EXPECT_EQ(gregorian.getDateType(), 1);
    EXPECT_EQ(gregorian.text(), QStringLiteral("2024/03/22"));
    MyPreferences::setString(QStringLiteral("selected_lang"), QStringLiteral("0"));
    EXPECT_EQ(gregorian.getDateType(), 1);  // read once per field
    MyDateView imposed(QString(), QStringLiteral("تاریخ"), {.dateType = 0, .onlyDate = true});
    EXPECT_EQ(imposed.text(), QStringLiteral("1403/01/03"));
}

TEST_F(MyDateViewTest, DialogPicksADate)
{
    TestWindow w;
    Selected selected;
    MyDateView* field = place(w, QStringLiteral("1402/01/31 - 08:30:00"), {}, selected);
    open(field);
    ASSERT_NE(H::openDialog(), nullptr);
    EXPECT_TRUE(H::hasText(QStringLiteral("انتخاب تاریخ و ساعت")));
    EXPECT_EQ(captions(), QStringList{kOk});
    // The first pair is spelled out so that the element type of the list can be deduced; the
    // braces after it are converted to that type.
    for (const auto& [name, hint] : {std::pair{"day", "روز"}, {"month", "ماه"}, {"year", "سال"},
                                     {"hour", "ساعت"}, {"minute", "دقیقه"}, {"second", "ثانیه"}})
        EXPECT_TRUE(H::hasText(QString::fromUtf8(hint))) << name;
    EXPECT_EQ(picker("day")->box()->text(), QStringLiteral("31"));
    EXPECT_EQ(picker("year")->box()->text(), QStringLiteral("1402"));
    // Right to left: day, month, year.
    EXPECT_GT(picker("day")->mapTo(H::openDialog(), QPoint()).x(), picker("month")->mapTo(H::openDialog(), QPoint()).x());
    EXPECT_GT(picker("month")->mapTo(H::openDialog(), QPoint()).x(), picker("year")->mapTo(H::openDialog(), QPoint()).x());

    // Month 12 of a common year has 29 days: day 31 comes down to it.
    typeInto("month", QStringLiteral("12"));
    EXPECT_EQ(picker("day")->value(), 29);
    // The lowered day must reach the visible box as well as the picker's value, or the user would
    // confirm a number other than the one shown.
    EXPECT_EQ(picker("day")->box()->text(), QStringLiteral("29"));
    // The preview begins with a left-to-right mark, which keeps year, month and day in that order
    // inside right-to-left text. The weekday follows on a second line.
    EXPECT_TRUE(H::hasText(QStringLiteral("\u200E1402/12/29 - 08:30:00\nسهشنبه")));
    // At the top of its range the arrow stays put and does not wrap round to day 1.
    QTest::mouseClick(picker("day")->upArrow(), Qt::LeftButton);  // no day 30 in 1402/12
    EXPECT_EQ(picker("day")->value(), 29);
    QTest::mouseClick(picker("hour")->upArrow(), Qt::LeftButton);
    Screenshots::save(w.window(), QStringLiteral("date_dialog"));
    // Until kOk is pressed the edits live in the dialog alone: the field keeps 1402/01/31 and
    // nobody has been told.
    EXPECT_EQ(selected.calls, 0);
    EXPECT_EQ(field->text(), QStringLiteral("1402/01/31 - 08:30:00"));

    ASSERT_TRUE(H::press(kOk));
    EXPECT_EQ(H::openDialog(), nullptr);
    // All three edits arrive together: month 12 as typed, day 29 as lowered from 31, and hour 9
    // from one press of the arrow on 8.
    EXPECT_EQ(field->text(), QStringLiteral("1402/12/29 - 09:30:00"));
    EXPECT_EQ(field->editField()->text(), field->text());
    EXPECT_EQ(selected.calls, 1);
    EXPECT_EQ(selected.text, field->text());
    EXPECT_EQ(selected.code, 0);
}

TEST_F(MyDateViewTest, InvalidValueIsRefused)
{
    TestWindow w;
    Selected selected;
    // Day 30 of month 2 exists in the Jalali calendar but never in the Gregorian one, so this text
    // is refused only because dateType imposes the latter.
    MyDateView* field = place(w, QStringLiteral("1402/02/30"), {.dateType = 1, .onlyDate = true}, selected);
    EXPECT_EQ(field->text(), QStringLiteral("2024/03/22"));  // not a Gregorian date: today instead
    open(field);
    EXPECT_TRUE(H::hasText(QStringLiteral("انتخاب تاریخ")));
    EXPECT_EQ(picker("hour"), nullptr);

    typeInto("year", QStringLiteral("2"));  // a Gregorian year below 560
    EXPECT_TRUE(H::hasText(kInvalid));
    typeInto("day", QStringLiteral("31"));  // the day picker goes up to 31 then
    EXPECT_EQ(picker("day")->value(), 31);
    Screenshots::save(w.window(), QStringLiteral("date_dialog_invalid"));
    ASSERT_TRUE(H::press(kOk));
    // Pressing the button on an invalid value leaves the dialog open and the field and its
    // listener untouched, so the user can correct the entry.
    EXPECT_NE(H::openDialog(), nullptr);
    EXPECT_EQ(selected.calls, 0);
    EXPECT_EQ(field->text(), QStringLiteral("2024/03/22"));

    // Month 3 and day 31 are still in the other pickers, so correcting the year alone makes the
    // date valid again.
    typeInto("year", QStringLiteral("2025"));
    EXPECT_FALSE(H::hasText(kInvalid));
    typeInto("day", QStringLiteral("0"));  // a typed 0 is taken, and judged invalid
    EXPECT_EQ(picker("day")->value(), 0);
    EXPECT_TRUE(H::hasText(kInvalid));
    // Unlike 0, a number that is too high is not kept: March has 31 days, so 45 becomes 31 and the
    // date can be confirmed.
    typeInto("day", QStringLiteral("45"));  // above the month's length: the length
    EXPECT_EQ(picker("day")->box()->text(), QStringLiteral("31"));
    ASSERT_TRUE(H::press(kOk));
    EXPECT_EQ(field->text(), QStringLiteral("2025/03/31"));
    EXPECT_EQ(selected.code, 1);
}

TEST_F(MyDateViewTest, SwitchShowsNowInTheOtherCalendar)
{
    TestWindow w;
    Selected selected;
    MyDateView* field = place(w, QStringLiteral("1403/05/10"), {.onlyDate = true, .showChanger = true}, selected);
    open(field);
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("میلادی"), QStringLiteral("شمسی"), kOk}));
    // Switching does not convert the shown date. 1403/05/10 would be 2024/07/31, but the pickers
    // go to the pinned now, 2024/03/22.
    ASSERT_TRUE(H::press(QStringLiteral("میلادی")));
    EXPECT_EQ(picker("year")->value(), 2024);
    EXPECT_EQ(picker("month")->value(), 3);
    EXPECT_EQ(picker("day")->value(), 22);
    EXPECT_TRUE(H::hasText(QStringLiteral("\u200E2024/03/22\nFriday")));
    Screenshots::save(w.window(), QStringLiteral("date_dialog_switch"));
    ASSERT_TRUE(H::press(kOk));
    EXPECT_EQ(selected.text, QStringLiteral("2024/03/22"));
    EXPECT_EQ(selected.code, 1);
    // Confirming also moves the field itself to the new calendar, so the next opening starts from
    // there.
    EXPECT_EQ(field->getDateType(), 1);

    open(field);
    ASSERT_TRUE(H::press(QStringLiteral("شمسی")));
    EXPECT_EQ(picker("year")->value(), 1403);
    ASSERT_TRUE(H::press(kOk));
    // Switching back gives now again and not the first date, 1403/05/10, which the field no longer
    // holds.
    EXPECT_EQ(selected.text, QStringLiteral("1403/01/03"));
    EXPECT_EQ(selected.code, 0);
}

TEST_F(MyDateViewTest, DismissalChangesNothing)
{
    for (const bool byEscape : {true, false}) {
        SCOPED_TRACE(byEscape ? "Escape" : "tap outside");
        // A new window for each way of closing keeps the second pass free of the first one's field
        // and dialog.
        TestWindow w;
        Selected selected;
        MyDateView* field = place(w, QStringLiteral("1402/05/09"), {.onlyDate = true, .showChanger = true}, selected);
        open(field);
        typeInto("month", QStringLiteral("7"));
        // Both a picker and the calendar are changed before closing, so the checks below prove
        // that each of them is dropped.
        ASSERT_TRUE(H::press(QStringLiteral("میلادی")));
        if (byEscape)
            H::pressEscape();
        else
            H::tapOutside();
        EXPECT_EQ(H::openDialog(), nullptr);
        EXPECT_EQ(field->text(), QStringLiteral("1402/05/09"));
        EXPECT_EQ(field->getDateType(), 0);
        EXPECT_EQ(selected.calls, 0);
        open(field);  // starts from where the field was
        EXPECT_EQ(picker("month")->value(), 5);
        EXPECT_EQ(picker("year")->value(), 1402);
    }
}

TEST_F(MyDateViewTest, ClearableFieldMayStayEmpty)
{
    TestWindow w;
    Selected selected;
    MyDateView* field = place(w, QString(), {.onlyDate = true, .showClearBtn = true}, selected);
    EXPECT_EQ(field->text(), QString());
    // The field looks empty, yet its parts already hold now; that is where the dialog starts when
    // it opens.
    EXPECT_EQ(field->parts(), parts(1403, 1, 3));
    Screenshots::save(w.window(), QStringLiteral("date_field_empty"));
    open(field);
    EXPECT_EQ(picker("day")->value(), 3);
    H::tapOutside();
    // Closing without confirming must not let the parts held inside show up as the field's text.
    EXPECT_EQ(field->text(), QString());
    EXPECT_EQ(selected.calls, 0);

    open(field);
    // Confirming without touching a picker is enough to turn the held date into the field's text.
    ASSERT_TRUE(H::press(kOk));
    EXPECT_EQ(field->text(), QStringLiteral("1403/01/03"));
    TestWindow::settle();
    ASSERT_TRUE(field->editField()->clearButton()->isVisible());
    QTest::mouseClick(field->editField()->clearButton(), Qt::LeftButton);
    EXPECT_EQ(field->text(), QString());
    EXPECT_EQ(selected.text, QString());  // the clear button reports the empty text
    EXPECT_EQ(selected.code, 0);

    // Without the clear button the field is read-only and shows no clear button.
    Selected other;
    // Goes into the same window below the first field, with its own Selected so that the two
    // fields' reports stay apart.
    MyDateView* fixed = place(w, QStringLiteral("1403/01/01"), {.onlyDate = true}, other);
    EXPECT_FALSE(fixed->editField()->clearShown());
}

TEST_F(MyDateViewTest, PlainTextOpensTheDialog)
{
    TestWindow w;
    Selected selected;
    // This form has no edit box, so open() clicks the label, and the confirmed date has to appear
    // in that label.
    MyDateView* field = place(w, QStringLiteral("1402/05/09"), {.onlyDate = true, .returnAsPlainText = true}, selected);
    ASSERT_NE(field->plainText(), nullptr);
    EXPECT_EQ(field->plainText()->text(), QStringLiteral("1402/05/09"));
    open(field);
    typeInto("day", QStringLiteral("10"));
    ASSERT_TRUE(H::press(kOk));
    EXPECT_EQ(field->plainText()->text(), QStringLiteral("1402/05/10"));
    EXPECT_EQ(selected.text, QStringLiteral("1402/05/10"));
}
