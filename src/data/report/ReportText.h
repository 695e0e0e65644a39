#pragma once

#include <QString>

#include <variant>

// One text of a report row: a label and its value, joined only when the row is shown. A
// report may hold a hundred thousand rows and shows a screenful, so a row keeps the label
// (a literal: only its address) and the value apart, and an amount or a date-time as a
// number, not as a second string.
class ReportText {
public:
    ReportText() = default;
    // A whole text, already built.
    ReportText(QString text) : value_(std::move(text)) {}  // NOLINT(google-explicit-constructor)
    // `label` is a literal (u"نام: "): the text holds its address only.
    ReportText(const char16_t* label, QString value) : label_(label), value_(std::move(value)) {}
    // The label, then the amount with the currency ("مبلغ: 1,200 تومان"), written with the
    // number style and currency in force when shown.
    static ReportText money(const char16_t* label, double amount);
    // The label, then a stored date-time whose digits are `digits`: held as that number
    // when the text has the usual form ("1403/01/10 - 10:00:00"), else as the text.
    static ReportText dateTime(const char16_t* label, QString stored, qint64 digits);

    QString text() const;
    bool isEmpty() const;
    friend bool operator==(const ReportText& shown, const QString& text) { return shown.text() == text; }

private:
    // The digits of a date-time of the usual form (yyyyMMddhhmmss).
    struct DateTime {
        qint64 digits;
    };

    const char16_t* label_ = nullptr;
    std::variant<QString, double, DateTime> value_;
};
