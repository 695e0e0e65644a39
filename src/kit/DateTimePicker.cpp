/*
 * Builds and runs the pickers that edit a MyDateView's date and time. The field holds the only
 * copy of the numbers: a picker change is written to the field, and refresh() then reads
 * everything back into the pickers, the calendar switch and the result line. The switch and the
 * time pickers are made only when the field's options ask for them, so their pointers stay null
 * otherwise. The confirm button checks validity again before it calls onConfirm_.
 */
#include "kit/DateTimePicker.h"

#include <QBoxLayout>
#include <QFrame>
#include <QStackedWidget>
#include <algorithm>

#include "core/Test.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyNumberPicker.h"
#include "kit/MyText.h"

namespace {

// The calendar codes exchanged with the field through getDateType() and setDateType(); they also
// form the segment keys, such as "calendar_0".
constexpr int kJalali = 0;
constexpr int kGregorian = 1;
constexpr int kPickerGap = 20;
constexpr int kMaxYear = 2200;

// Adds only the leading stretch. The caller must add the closing one after its last picker, or the
// pickers end up pushed to one side.
QBoxLayout* centredRow(QBoxLayout* column)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(kPickerGap);
    row->addStretch();
    column->addLayout(row);
    return row;
}

} // namespace

DateTimePicker::DateTimePicker(MyDateView& field, std::function<void()> onConfirm, QWidget* parent)
    : QWidget(parent)
    , field_(&field)
    , onConfirm_(std::move(onConfirm))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    if (field.options().showChanger) {
        switch_ = new QHBoxLayout;
        switch_->setSpacing(8);
        column->addLayout(switch_);
    }

    // Right to left: day, month, year; then second, minute, hour.
    QBoxLayout* date = centredRow(column);
    // The upper bound is a function because the month's length depends on the month and year held
    // by the field at that moment.
    day_ = addPicker(date, QStringLiteral("day"), QStringLiteral("روز"), &DateTimeParts::day, 1,
                     [this] { return field_->monthLength(); }, true);
    month_ = addPicker(date, QStringLiteral("month"), QStringLiteral("ماه"), &DateTimeParts::month, 1,
                       [] { return 12; }, true);
    year_ = addPicker(date, QStringLiteral("year"), QStringLiteral("سال"), &DateTimeParts::year, 1,
                      [] { return kMaxYear; }, false);
    date->addStretch();

    // For a date-only field the three time pointers stay null, and refresh() then leaves the time
    // alone.
    if (!field.options().onlyDate) {
        auto* divider = new QFrame;
        divider->setFixedHeight(1);
        divider->setAutoFillBackground(true);
        QPalette line = divider->palette();
        QColor hint = MyColors::hint();
        hint.setAlphaF(0.4);
        line.setColor(QPalette::Window, hint);
        divider->setPalette(line);
        column->addWidget(divider);
        QBoxLayout* time = centredRow(column);
        second_ = addPicker(time, QStringLiteral("second"), QStringLiteral("ثانیه"), &DateTimeParts::second, 0,
                            [] { return 59; }, true);
        minute_ = addPicker(time, QStringLiteral("minute"), QStringLiteral("دقیقه"), &DateTimeParts::minute, 0,
                            [] { return 59; }, true);
        hour_ = addPicker(time, QStringLiteral("hour"), QStringLiteral("ساعت"), &DateTimeParts::hour, 0,
                          [] { return 23; }, true);
        time->addStretch();
    }

    // The invalid line and the value take turns in one place, so the box keeps its height.
    result_ = new QStackedWidget;
    // The order of the pages matters: index 0 is the invalid line and index 1 the value, as
    // refresh() selects them.
    result_->addWidget(new MyText(QStringLiteral("تاریخ وارد شده صحیح نمیباشد."),
                                  {.align = Qt::AlignCenter, .color = MyColors::text_always_white()}));
    auto* summary = new QFrame;
    summary->setObjectName(QStringLiteral("dateSummary"));
    summary->setStyleSheet(QStringLiteral("#dateSummary { background: rgba(255, 255, 255, 20); border-radius: 12px; }"));
    auto* summaryLayout = new QVBoxLayout(summary);
    summaryLayout->setContentsMargins(8, 6, 8, 6);
    value_ = new MyText(QString(), {.align = Qt::AlignCenter, .color = MyColors::text_always_white()});
    summaryLayout->addWidget(value_);
    result_->addWidget(summary);
    column->addWidget(result_);

    column->addWidget(new MyBtn([this] { confirm(); }, QStringLiteral("ثبت"),
                                {.key = QStringLiteral("date_ok"), .type = 3}));
    // Must come last, since refresh() uses the date pickers, result_ and value_ without checking
    // that they exist.
    refresh();
}

// Makes one picker tied to one member of DateTimeParts through a member pointer, so a single
// change handler serves all six. max is called once for the starting bound and again on each
// change.
MyNumberPicker* DateTimePicker::addPicker(QBoxLayout* row, const QString& name, const QString& hint,
                                          int DateTimeParts::*part, int min, std::function<int()> max,
                                          bool twoDigits)
{
    auto* picker = new MyNumberPicker(
        field_->parts().*part, max(), min,
        [this, part, max](int value) {
            // field_ is a QPointer and turns null when the field is destroyed; a late change is
            // then ignored.
            if (field_ == nullptr)
                return;
            // A number above the bound is not stored, and the refresh below puts the field's own
            // number back. With a 30-day month, a typed 31 returns to the former day.
            if (value <= max()) {
                // The whole set is read, one member changed and the set written back, so the other
                // numbers are kept.
                DateTimeParts parts = field_->parts();
                parts.*part = value;
                field_->setParts(parts);
            }
            refresh();
        },
        {.always2Digit = twoDigits, .hint = hint, .textColor = MyColors::text_always_white(), .typeable = true});
    picker->setObjectName(name);
    row->addWidget(picker);
    return picker;
}

void DateTimePicker::refresh()
{
    if (field_ == nullptr)
        return;
    DateTimeParts parts = field_->parts();
    const int length = field_->monthLength();
    // Changing the month or year can leave the day too high: day 31 moved to a 30-day month is
    // stored as 30 before anything is shown.
    if (parts.day > length) {
        parts.day = length;
        field_->setParts(parts);
    }
    // The new bound is set before the day, so the picker already has the right range when the
    // value arrives.
    day_->setMax(length);
    day_->setValue(parts.day);
    month_->setValue(parts.month);
    year_->setValue(parts.year);
    // The three time pickers are made together, so checking one is enough.
    if (hour_ != nullptr) {
        hour_->setValue(parts.hour);
        minute_->setValue(parts.minute);
        second_->setValue(parts.second);
    }
    if (switch_ != nullptr)
        showSwitch();
    const bool valid = field_->isValid();
    result_->setCurrentIndex(valid ? 1 : 0);
    // The value text is updated only for a valid date, as the other page hides it otherwise. The
    // leading U+200E mark makes the first line start left to right, which keeps the date's parts
    // in order among right-to-left text.
    if (valid)
        value_->setText(QStringLiteral("\u200E") + Test::bold(field_->tString()) + u'\n'
                        + Test::bold(field_->getDayName()));
}

void DateTimePicker::showSwitch()
{
    // Any code other than kJalali lights the Gregorian segment.
    const int lit = field_->getDateType() == kJalali ? kJalali : kGregorian;
    // refresh() runs after every picker change, so the buttons are remade only when the lit
    // calendar differs. The starting -1 matches neither code, which forces the first build.
    if (switchShows_ == lit)
        return;
    switchShows_ = lit;
    // A button's look is fixed when it is made: the two segments are made anew, and the
    // keyboard moves to the new lit one before the old ones go, so it stays in the dialog.
    QList<QWidget*> old;
    // takeAt() hands over the layout item but not its widget: the item is deleted here, while the
    // buttons live on until the end of the method.
    while (QLayoutItem* item = switch_->takeAt(0)) {
        old.append(item->widget());
        delete item;
    }
    // Read before the new segments are made, while the old buttons can still hold the focus.
    const bool hadFocus = std::any_of(old.cbegin(), old.cend(), [](QWidget* w) { return w->hasFocus(); });
    // Right to left: Gregorian, then Jalali; the field's calendar is lit.
    for (const int code : {kGregorian, kJalali}) {
        const bool on = code == lit;
        auto* segment = new MyBtn([this, code] { switchTo(code); },
                                  code == kJalali ? QStringLiteral("شمسی") : QStringLiteral("میلادی"),
                                  {.key = QStringLiteral("calendar_%1").arg(code),
                                   .text_color = MyColors::text_always_white(),
                                   .type = on ? 3 : 4});
        switch_->addWidget(segment, 1);
        if (on && hadFocus) {
            // A new child of a visible parent is still hidden, and a hidden widget cannot take the
            // focus at once, so it is shown first.
            segment->show();
            segment->setFocus();
        }
    }
    // Deletion is put off because this can run inside the click of one of these very buttons, by
    // way of switchTo() and refresh(). Hiding them takes them off the screen meanwhile.
    for (QWidget* widget : old) {
        widget->hide();
        widget->deleteLater();
    }
}

void DateTimePicker::switchTo(int code)
{
    // The present moment in the new calendar; the date shown is not converted.
    field_->setDateType(code);
    // The calendar is set before this, so that now() is asked under the new one. Pressing the
    // segment already lit also replaces the numbers with the present moment.
    field_->setParts(field_->now());
    refresh();
}

void DateTimePicker::confirm()
{
    if (field_ == nullptr)
        return;
    // An invalid value keeps the dialog's callback from running; the refresh brings up the invalid
    // line instead.
    if (!field_->isValid()) {
        refresh();
        return;
    }
    onConfirm_();
}
