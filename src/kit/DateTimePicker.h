#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "kit/MyDateView.h"

class MyNumberPicker;
class QBoxLayout;
class MyText;
class QStackedWidget;

// The content of a date field's dialog: the calendar switch (when the field offers
// it), the day, month and year pickers, the time pickers (unless date only), the
// value with its weekday or the invalid line, and "ثبت". It works on the field's own
// numbers and shows them again after every change.
class DateTimePicker : public QWidget {
    Q_OBJECT
public:
    // onConfirm runs when "ثبت" is pressed on a valid value.
    DateTimePicker(MyDateView& field, std::function<void()> onConfirm, QWidget* parent = nullptr);

    // Shows the field's numbers again, the day lowered to the month's length first.
    void refresh();

private:
    // One picker of the six; max() gives its upper bound at the time of a change.
    MyNumberPicker* addPicker(QBoxLayout* row, const QString& name, const QString& hint, int DateTimeParts::*part,
                              int min, std::function<int()> max, bool twoDigits);
    void showSwitch();
    void switchTo(int code);
    void confirm();

    QPointer<MyDateView> field_;
    std::function<void()> onConfirm_;
    QBoxLayout* switch_ = nullptr;
    int switchShows_ = -1;  // the code whose segment is lit
    MyNumberPicker* day_ = nullptr;
    MyNumberPicker* month_ = nullptr;
    MyNumberPicker* year_ = nullptr;
    MyNumberPicker* hour_ = nullptr;
    MyNumberPicker* minute_ = nullptr;
    MyNumberPicker* second_ = nullptr;
    QStackedWidget* result_ = nullptr;
    MyText* value_ = nullptr;
};
