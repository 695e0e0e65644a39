#pragma once

#include "kit/list/ListRow.h"

struct StructTop;
class MyImageView;
class MyText;

// One entry of a ranking: its picture (or the ranking's icon), the name with the amount
// and the count on one line, and under them a bar filled to the entry's share of the
// largest total.
class TopRow : public ListRow {
    Q_OBJECT
public:
    // share: the entry's total over the largest, from 0 to 1; below 0 (no largest total above
    // 0): no bar at all.
    TopRow(const StructTop& entry, const QString& picture, const QIcon& icon, double share, std::function<void()> onTap,
           QWidget* parent = nullptr);

    MyImageView* picture() const { return picture_; }
    MyText* line() const { return line_; }
    double share() const { return share_; }
    // Where the bar is drawn, filled and whole.
    QRect barTrack() const;
    QRect barFill() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MyImageView* picture_;
    MyText* line_;
    double share_;
};
