/*
 * Keeps a date both as display text and as six numbers, and converts between the two in the chosen
 * calendar. The constructor builds either a plain text or an edit field, settles the calendar,
 * then loads the numbers with loadVariabels(). After that the dialog works on the numbers, and
 * select() turns them back into text and reports it. Setting the text alone does not change the
 * numbers, so code that needs both in step must call loadVariabels() or setParts().
 */
#include "kit/MyDateView.h"

#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <limits>

#include "core/Clock.h"
#include "core/Test.h"
#include "core/prefs/MyPreferences.h"
#include "kit/MyColors.h"
#include "kit/MyEditText.h"
#include "kit/MyIcons.h"
#include "kit/MyText.h"

namespace {

// Saturday first, as the Persian week runs.
const std::array<QString, 7> kPersianDays{
    QStringLiteral("شنبه"),     QStringLiteral("یکشنبه"),  QStringLiteral("دوشنبه"), QStringLiteral("سهشنبه"),
    QStringLiteral("چهارشنبه"), QStringLiteral("پنجشنبه"), QStringLiteral("جمعه")};
// Monday first: day number 0 was a Monday.
const std::array<QString, 7> kEnglishDays{QStringLiteral("Monday"),   QStringLiteral("Tuesday"),
                                          QStringLiteral("Wednesday"), QStringLiteral("Thursday"),
                                          QStringLiteral("Friday"),   QStringLiteral("Saturday"),
                                          QStringLiteral("Sunday")};

// The value is clamped before the cast to int: 5000000000 becomes 2147483647 instead of wrapping
// round to an unrelated number.
int readInt(const QString& text)
{
    return int(std::clamp<qint64>(Test::tInt(text), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A missing part reads as 0, as does one that is not a number.
int part(const QStringList& pieces, int index)
{
    return index < pieces.size() ? readInt(pieces[index]) : 0;
}

} // namespace

MyDateView::MyDateView(const QString& text, const QString& label, const MyDateViewOptions& options, QWidget* parent)
    : QWidget(parent)
    , text_(text)
    , options_(options)
{
    setObjectName(options_.key);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (options_.returnAsPlainText) {
        plain_ = new MyText(text_, {.color = options_.textColor, .textDirection = Qt::LeftToRight});
        plain_->setCursor(Qt::PointingHandCursor);
        // The plain text has no tap callback here, so its clicks reach openPopup() through
        // eventFilter().
        plain_->installEventFilter(this);
        layout->addWidget(plain_);
    } else {
        edit_ = new MyEditText(text_, {.alwaysShowClearBtn = true,
                                       .autoFocus = false,
                                       .border_color_unfoucse = options_.border_color_unfoucse,
                                       .horizontalPadding = options_.horizontalPadding,
                                       .isDateView = true,
                                       .key = QStringLiteral("date_field"),
                                       .labelText = label,
                                       .margin = options_.margin,
                                       .onChanged =
                                           [this](const QString& changed) {
                                               // The member changes before the callback runs, so a
                                               // page that calls text() inside onSelect sees the
                                               // new text. The six numbers keep their last values,
                                               // even when the field was emptied.
                                               text_ = changed;
                                               if (options_.onSelect)
                                                   options_.onSelect(text_, getDateType());
                                           },
                                       .onTap = [this] { openPopup(); },
                                       .prefixIconData = options_.icon.isNull() ? MyIcons::calendar(Qt::black, 18)
                                                                                : options_.icon,
                                       .readOnly = !options_.showClearBtn,
                                       .textColor = options_.textColor});
        layout->addWidget(edit_);
    }
    // Must come before loading: system() takes an unset code as Jalali, so a Gregorian text would
    // be checked against the wrong calendar.
    getDateType();
    loadVariabels();
}

// The constructor creates either edit_ or plain_, so one of the two checks below holds in each
// mode.
void MyDateView::setText(const QString& text)
{
    text_ = text;
    if (edit_ != nullptr)
        edit_->setText(text);
    if (plain_ != nullptr)
        plain_->setText(text);
}

int MyDateView::getDateType()
{
    if (!options_.dateType) {
        const QString chosen = MyPreferences::getString(QStringLiteral("selected_lang"), {.def_value = QStringLiteral("0")});
        options_.dateType = readInt(chosen);
    }
    return *options_.dateType;
}

// Changes only the code. The numbers are not converted, so the caller must supply ones that belong
// to the new calendar.
void MyDateView::setDateType(int code)
{
    options_.dateType = code;
}

CalendarDate::System MyDateView::system() const
{
    return options_.dateType.value_or(0) == 0 ? CalendarDate::System::Jalali : CalendarDate::System::Gregorian;
}

// Six zeros come back when the clock's time has no date in the calendar.
DateTimeParts MyDateView::now() const
{
    const std::optional<CalendarDate> today = CalendarDate::fromLocal(Clock::now(), system());
    if (!today)
        return {};
    return {today->year(), today->month(), today->day(), today->hour(), today->minute(), today->second()};
}

QString MyDateView::makeByZero(int value)
{
    return value > 9 ? QString::number(value) : QStringLiteral("0") + QString::number(value);
}

// The year is not padded. The dash between date and time is the mark on which read() splits, so
// the two methods must change together.
QString MyDateView::format(const DateTimeParts& parts) const
{
    QString text = QString::number(parts.year) + u'/' + makeByZero(parts.month) + u'/' + makeByZero(parts.day);
    if (!options_.onlyDate)
        text += QStringLiteral(" - ") + makeByZero(parts.hour) + u':' + makeByZero(parts.minute) + u':'
            + makeByZero(parts.second);
    return text;
}

void MyDateView::read(const QString& text)
{
    // Splitting gives at least one piece even for an empty text, so halves[0] exists. A date
    // written with dashes is not understood: "2024-03-05" yields year 2024 with month 0 and day 0.
    const QStringList halves = text.split(u'-');
    const QStringList date = halves[0].trimmed().split(u'/');
    parts_.year = part(date, 0);
    parts_.month = part(date, 1);
    parts_.day = part(date, 2);
    // Without a time half the hour, minute and second stay as they were.
    if (halves.size() < 2)
        return;
    const QStringList time = halves[1].trimmed().split(u':');
    parts_.hour = part(time, 0);
    parts_.minute = part(time, 1);
    parts_.second = part(time, 2);
}

void MyDateView::loadVariabels()
{
    // Twice at most: an invalid text is dropped and today is read instead.
    for (int attempt = 0; attempt < 2; ++attempt) {
        QString text = text_;
        if (text.isEmpty()) {
            // When the field may be emptied, today's numbers are loaded but the text stays empty,
            // so the dialog starts from today while the page still reads "".
            text = format(now());
            if (!options_.showClearBtn)
                setText(text);
        }
        read(text);
        if (isValid())
            return;
        // The emptied text makes the second pass take the current time.
        setText(QString());
    }
}

bool MyDateView::isValid() const
{
    // The time numbers are left out of the check, so stale ones cannot spoil a date-only value.
    if (options_.onlyDate)
        return CalendarDate::make(system(), parts_.year, parts_.month, parts_.day).has_value();
    return CalendarDate::make(system(), parts_.year, parts_.month, parts_.day, parts_.hour, parts_.minute,
                              parts_.second)
        .has_value();
}

QString MyDateView::tString() const
{
    return isValid() ? format(parts_) : QString();
}

QString MyDateView::getDayName() const
{
    const std::optional<CalendarDate> date = CalendarDate::make(system(), parts_.year, parts_.month, parts_.day);
    if (!date)
        return {};
    const qint64 number = date->dayNumber();
    // Day 0 is a Monday, which stands at index 2 of the Persian list, hence the shift by 2. Adding
    // 7 before the last remainder keeps days before day 0 in range: day -3 gives -1, then 6, a
    // Friday.
    if (system() == CalendarDate::System::Jalali)
        return kPersianDays.at(std::size_t(((number + 2) % 7 + 7) % 7));
    return kEnglishDays.at(std::size_t((number % 7 + 7) % 7));
}

int MyDateView::monthLength() const
{
    if (parts_.month < 1 || parts_.month > 12)
        return 31;
    const int days = CalendarDate::daysInMonth(system(), parts_.year, parts_.month);
    // The last day must itself form a date in this calendar; otherwise the length is not trusted
    // and 31 is used.
    return CalendarDate::make(system(), parts_.year, parts_.month, days) ? days : 31;
}

// tString() is empty for invalid numbers, so confirming those would empty the field.
void MyDateView::select()
{
    setText(tString());
    if (options_.onSelect)
        options_.onSelect(text_, getDateType());
}

bool MyDateView::eventFilter(QObject* watched, QEvent* event)
{
    // The release is consumed, so the text does not handle it as well.
    if (watched == plain_ && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        openPopup();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
