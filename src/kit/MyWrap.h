#pragma once

#include <QLayout>
#include <QList>

#include <functional>

struct MyWrapOptions {
    int spacing = 3;   // between items and between lines
    int margin = 0;    // around the whole row
    // The width of every item on a line this wide (capped at the line); none: each
    // item's own width.
    std::function<int(int lineWidth)> itemWidth{};
    bool centered = false;  // each line in the middle of the row
};

// A row of small controls that wraps onto further lines, laid out in the direction of
// the widget it manages (right to left in this program): chips, labels, filter pills.
class MyWrap : public QLayout {
public:
    explicit MyWrap(QWidget* parent = nullptr, const MyWrapOptions& options = {});
    ~MyWrap() override;

    // A widget holding the controls in one wrapping row; the widget takes them over.
    static QWidget* row(const QList<QWidget*>& items, const MyWrapOptions& options = {});

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items in rect (only measures when apply is false); gives the height used.
    int place(const QRect& rect, bool apply) const;

    // The size an item takes on a line this wide.
    QSize cellSize(QLayoutItem* item, int lineWidth) const;

    QList<QLayoutItem*> items_;
    int spacing_;
    std::function<int(int)> itemWidth_;
    bool centered_;
};
