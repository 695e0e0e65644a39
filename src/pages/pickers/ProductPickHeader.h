#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class MyCheckBox;
class MyText;
class QLabel;

struct ProductPickHeaderOptions {
    QString title{};
    QColor color{};                     // the stripe, and the ground while closed
    QColor closedText{};                // the title's colour while closed; black while open
    bool expanded = false;
    int indent = 0;                     // under open headers, from the right
    std::optional<bool> checkAll{};     // group headers: the box "همه"
    std::function<void(bool)> onCheckAll{};
    std::function<void()> onToggle{};
};

// An expandable header of the product picker: a group, a sub-group or a product with
// variants. A stripe 4 wide along its right edge; closed it is filled with its colour,
// open it stands on no ground with a black title. A tap anywhere but on "همه" opens or
// closes it; the list then shows or hides the rows under it.
class ProductPickHeader : public QWidget {
    Q_OBJECT
public:
    static constexpr int kStripeWidth = 4;

    explicit ProductPickHeader(const ProductPickHeaderOptions& options, QWidget* parent = nullptr);

    bool expanded() const { return options_.expanded; }
    MyText* title() const { return title_; }
    MyCheckBox* checkAll() const { return check_; }  // nullptr on a product with variants

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ProductPickHeaderOptions options_;
    MyText* title_ = nullptr;
    MyCheckBox* check_ = nullptr;
};
