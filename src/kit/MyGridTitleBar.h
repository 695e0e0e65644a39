#pragma once

#include <QColor>
#include <QWidget>

class MyIconButtonSmall;

struct MyGridTitleBarOptions {
    QColor color{};                          // background
    QWidget* image = nullptr;                // as a rule a MyImageView
    QWidget* details = nullptr;              // as a rule a column of texts
    MyIconButtonSmall* moreButton = nullptr;
};

// A row of the product list, 68 high: the picture, the details filling the rest, and the
// "more" button, right to left. The bar takes its parts over; any of them may be missing.
class MyGridTitleBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int barHeight = 68;

    explicit MyGridTitleBar(const MyGridTitleBarOptions& options, QWidget* parent = nullptr);
};
