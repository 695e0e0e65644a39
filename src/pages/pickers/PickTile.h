#pragma once

#include <QColor>
#include <QIcon>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class MyCheckBox;
class MyText;

struct PickTileOptions {
    QString imagePath{};                 // the record's picture file
    QIcon icon{};                        // drawn in the picture's place when there is none
    QWidget* aboveTitle = nullptr;       // a SKU's attribute chips
    QString title{};                     // drawn bold
    QString details{};                   // small, under the title; none when empty
    qreal detailsSize = 10;
    QString details2{};                  // medium, under the details; none when empty
    QWidget* button = nullptr;           // at the end, as a rule an edit button
    std::optional<bool> checked{};       // multiple choice: a check box at the end
    std::function<void(bool)> onChecked{};
    bool highlight = false;              // chosen: grey ground, red texts
    std::optional<QColor> stripe{};      // a bar 3 wide along the right edge
    int indent = 0;                      // under open headers, from the right
    std::function<void()> onTap{};
};

// A row of the pickers' lists: the record's picture, its title and detail lines, and at
// the end its button and check box, right to left. The tile takes its widgets over; a tap
// anywhere but on the button or the check box runs onTap.
class PickTile : public QWidget {
    Q_OBJECT
public:
    static constexpr int kStripeWidth = 3;

    explicit PickTile(const PickTileOptions& options, QWidget* parent = nullptr);

    MyText* title() const { return title_; }
    MyText* details() const { return details_; }    // nullptr without details
    MyText* details2() const { return details2_; }  // nullptr without a second line
    MyCheckBox* checkBox() const { return check_; } // nullptr in single choice
    bool highlighted() const { return options_.highlight; }
    std::optional<QColor> stripe() const { return options_.stripe; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    PickTileOptions options_;
    MyText* title_ = nullptr;
    MyText* details_ = nullptr;
    MyText* details2_ = nullptr;
    MyCheckBox* check_ = nullptr;
};
