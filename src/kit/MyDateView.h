#pragma once

#include <QColor>
#include <QIcon>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/CalendarDate.h"

class MyEditText;
class MyText;

struct MyDateViewOptions {
    std::optional<QColor> border_color_unfoucse{};
    std::optional<int> dateType{};   // 0 Jalali, other Gregorian; none: the device's choice
    int horizontalPadding = 16;
    QIcon icon{};                    // none: a calendar
    QString key{};                   // object name
    int margin = 8;
    std::function<void(const QString&, int)> onSelect{};  // the new text and the calendar code
    bool onlyDate = false;
    bool returnAsPlainText = false;
    bool showChanger = false;        // a Jalali/Gregorian switch in the dialog
    bool showClearBtn = false;       // the field may be emptied, and may stay empty
    std::optional<QColor> textColor{};
};

// The six numbers of a date and time as the field holds them; any may be out of range.
struct DateTimeParts {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool operator==(const DateTimeParts&) const = default;
};

// The one control that asks for a date, or a date and a time, in the Jalali or the
// Gregorian calendar. It shows its text ("1403/01/05 - 09:05:00", or the date alone)
// and opens a picker dialog when tapped; the page reads text() when it saves. The
// six numbers are loaded once, when the field is made, and then follow the dialog:
// a page keeps the field itself across its rebuilds.
class MyDateView : public QWidget {
    Q_OBJECT
public:
    MyDateView(const QString& text, const QString& label, const MyDateViewOptions& options = {},
               QWidget* parent = nullptr);

    // The shared text; setText shows a new one but leaves the six numbers alone.
    QString text() const { return text_; }
    void setText(const QString& text);

    // The field's calendar code, resolved from the device's choice once per field.
    int getDateType();
    void setDateType(int code);
    CalendarDate::System system() const;
    const MyDateViewOptions& options() const { return options_; }

    const DateTimeParts& parts() const { return parts_; }
    void setParts(const DateTimeParts& parts) { parts_ = parts; }
    // Now in the field's calendar.
    DateTimeParts now() const;

    // Reads the text into the six numbers; an empty, unreadable or invalid text gives now.
    void loadVariabels();
    bool isValid() const;
    // The text form of the numbers; "" when they are not valid.
    QString tString() const;
    static QString makeByZero(int value);
    // The weekday of the date; "" when it is not a date.
    QString getDayName() const;
    // Days of the shown month: 31 while the month is unset or the year is out of reach.
    int monthLength() const;

    void openPopup();
    // The dialog's confirmation of a valid value.
    void select();

    MyEditText* editField() const { return edit_; }
    MyText* plainText() const { return plain_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void read(const QString& text);
    QString format(const DateTimeParts& parts) const;

    QString text_;
    MyDateViewOptions options_;
    DateTimeParts parts_;
    MyEditText* edit_ = nullptr;
    MyText* plain_ = nullptr;
};
