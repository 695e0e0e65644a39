#pragma once

#include "kit/list/ListRow.h"

struct ReportDetailStruct;
class MyImageView;
class MyText;

// One row of a report's detail list: the record's picture (or the row's icon), its name and
// the two markup lines that are not empty. A row without a view takes no tap.
class ReportDetailRow : public ListRow {
    Q_OBJECT
public:
    ReportDetailRow(const ReportDetailStruct& row, std::function<void()> onTap, QWidget* parent = nullptr);

    MyImageView* picture() const { return picture_; }
    MyText* nameText() const { return name_; }
    // The lines under the name, as many as are shown.
    QList<MyText*> lines() const { return lines_; }

private:
    MyImageView* picture_;
    MyText* name_;
    QList<MyText*> lines_;
};
