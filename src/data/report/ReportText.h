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
    // The same, with the digits read from the stored text itself.
    static ReportText dateTime(const char16_t* label, QString stored);
    // A line's price and count: "قیمت: 1,200 تومان  |  تعداد: 3 عدد", written like money().
    // `unit` is a lasting() text.
    static ReportText priceAndCount(double price, double count, const QString* unit);
    // The one lasting copy of `text` for the program's life: the few texts (units) that many
    // rows show are held once and each row keeps only where it is.
    static const QString* lasting(const QString& text);

    QString text() const;
    bool isEmpty() const;
    friend bool operator==(const ReportText& shown, const QString& text) { return shown.text() == text; }

private:
    // The digits of a date-time of the usual form (yyyyMMddhhmmss).
    struct DateTime {
        qint64 digits;
    };
    struct PriceAndCount {
        double price;
        double count;
        const QString* unit;
    };

    const char16_t* label_ = nullptr;
    std::variant<QString, double, DateTime, PriceAndCount> value_;
};
