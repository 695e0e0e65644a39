#pragma once

#include <QColor>

#include "data/report/ChangeLog.h"
#include "kit/list/ListRow.h"

// One row of the change log: a strip in the colour of its kind of change along its right
// edge, the record's picture (or the history sign), the text in bold and how long ago it
// changed.
class ChangeLogRow : public ListRow {
    Q_OBJECT
public:
    ChangeLogRow(const ChangeRow& row, const QString& text, const QColor& strip, std::function<void()> onTap, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor strip_;
};
