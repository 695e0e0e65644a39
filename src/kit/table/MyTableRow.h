#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

// GCC 12 at -O3 takes the payload of an empty optional moved with a row for read uninitialised
// (-Wmaybe-uninitialized in the implicit move); the move reads only the empty flag.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
// One row of the label/value table with which view pages show a record's fields.
struct MyTableRow {
    QString title;                        // markup allowed
    std::optional<QString> value{};       // required unless valueView is given
    std::optional<QString> third{};       // none: the row has two columns
    std::optional<QColor> color{};        // all the row's texts; none: the text control's default
    std::function<void()> onTap{};
    QWidget* valueView = nullptr;         // shown in place of value; the table takes it over
    bool isDivider = false;               // the row is only a dividing line
    QString tooltip{};                    // of the value; empty: none

    // The label/value table, one line per row, on gray and light by turns (dividers count;
    // a row given twice counts at its first place). A tap runs onTap; a double tap copies
    // value, when given, through Common::copyToClipboard.
    static QWidget* myTable(const QList<MyTableRow>& rows);

    // Equal in everything but the action, which cannot be compared.
    bool sameAs(const MyTableRow& other) const;
};
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
