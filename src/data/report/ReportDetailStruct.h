#pragma once

#include <QString>

// One row of a report's detail list: a record with its picture, a name and two markup lines.
struct ReportDetailStruct {
    // The glyph shown when the record has no picture of its own.
    enum class Icon { Add, Person, Cart, Card, Input, Output, Money, Bank };

    qint64 id{};            // the record; also the number in its picture's file name
    qint64 dateLong{};      // the digits of the row's date (and time), to sort by
    QString name{};
    QString line1{};        // markup
    QString line2{};        // markup
    QString imagePrefix{};  // the table's picture prefix ("product_")
    QString view{};         // the record view (NaviPages::recordViews) a tap opens; empty: none
    Icon icon = Icon::Add;
    double value{};         // what a report sorts by besides the date (a stock)
};
// Reports of a hundred thousand rows grow by moving their memory, not each row.
Q_DECLARE_TYPEINFO(ReportDetailStruct, Q_RELOCATABLE_TYPE);
