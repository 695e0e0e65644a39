#pragma once

#include <QList>
#include <QString>

#include <functional>

#include "kit/Activity.h"

class MyAppBar;

// The page on which the user ticks the attributes (colour, size …) by which the SKUs of a
// product differ, and from which attributes are created and edited. It works on its own
// copy of the caller's list: apply hands the ticked list, in the order ticked, to the
// callback; leaving it otherwise changes nothing.
class ActivitySelectAttributes : public Activity {
    Q_OBJECT
public:
    using Callback = std::function<void(const QList<qint64>& ids)>;

    struct Row {
        qint64 id{};
        QString name{};
        QString values{};  // the live values' names joined by " - "
    };

    ActivitySelectAttributes(Callback callback, QList<qint64> selectedVariableArray, QWidget* parent = nullptr);

    const QList<Row>& rows() const { return arrayAll_; }
    const QList<Row>& shown() const { return shown_; }
    const QList<qint64>& selected() const { return selected_; }
    MyAppBar* appBar() const { return bar_; }
    QString applyCaption() const;

    // The rows whose name holds the search text as written.
    void filter();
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
    QWidget* frame() override;

private:
    QWidget* rowWidget(const Row& row);
    void openForm(qint64 id, bool colour);

    Callback callback_;
    QList<qint64> selected_;
    QList<Row> arrayAll_;
    QList<Row> shown_;
    QString search_;
    MyAppBar* bar_ = nullptr;
};
