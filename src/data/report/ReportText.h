#pragma once

#include <QString>

#include <optional>

// One text of a report row: a label and its value, joined only when the row is shown. A
// report may hold a hundred thousand rows and shows a screenful, so a row keeps the label
// (a literal, which costs nothing to hold) and the value apart, and an amount as a number.
class ReportText {
public:
    ReportText() = default;
    // A whole text, already built.
    ReportText(QString text) : value_(std::move(text)) {}  // NOLINT(google-explicit-constructor)
    ReportText(QString label, QString value) : label_(std::move(label)), value_(std::move(value)) {}
    // The label, then the amount with the currency ("مبلغ: 1,200 تومان"), written with the
    // number style and currency in force when shown.
    static ReportText money(QString label, double amount);

    QString text() const;
    bool isEmpty() const { return label_.isEmpty() && value_.isEmpty() && !amount_; }
    friend bool operator==(const ReportText& shown, const QString& text) { return shown.text() == text; }

private:
    QString label_;
    QString value_;
    std::optional<double> amount_;
};
