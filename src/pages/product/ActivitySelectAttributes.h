#pragma once

#include <QList>
#include <QString>

#include <functional>

#include "kit/list/RowsPage.h"

// One attribute as the page lists it.
struct AttributeRow {
    qint64 id{};
    QString name{};
    QString values{};  // the live values' names joined by " - "
};

// The page on which the user ticks the attributes (colour, size …) by which the SKUs of a
// product differ, and from which attributes are created and edited. The search keeps the
// rows whose name holds its text as written. It works on its own copy of the caller's
// list: apply hands the ticked list, in the order ticked, to the callback; leaving it
// otherwise changes nothing.
class ActivitySelectAttributes : public RowsPage<AttributeRow> {
    Q_OBJECT
public:
    using Callback = std::function<void(const QList<qint64>& ids)>;
    using Row = AttributeRow;

    ActivitySelectAttributes(Callback callback, QList<qint64> selectedVariableArray, QWidget* parent = nullptr);

    const QList<Row>& rows() const { return arrayAll(); }
    const QList<Row>& shown() const { return arrayToShow(); }
    const QList<qint64>& selected() const { return selected_; }
    QString applyCaption() const;

    // A tap on a row: ticks or unticks it.
    void toggle(qint64 id);
    void apply();
    // The question "نوع ویژگی", then the form of a new attribute of that kind.
    void askNewAttribute();

    // The names of an attribute's live values, joined by " - ".
    static QString valuesText(qint64 attributeId);

protected:
    // Reads the attributes and shows every row, whatever the search holds.
    void load() override;
    QWidget* footer() override;
    QWidget* buildRow(const Row& row) override;

private:
    static ListPageOptions pageOptions(ActivitySelectAttributes* page);
    void openForm(qint64 id, bool colour);

    Callback callback_;
    QList<qint64> selected_;
};
