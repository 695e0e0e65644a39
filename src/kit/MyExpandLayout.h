#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class AnimatedClipRect;
class MyText;
class QLabel;
class MyIconButtonSmall;

struct MyExpandLayoutOptions {
    std::optional<QColor> bg_color{};      // content; none: MyColors::bg_light()
    std::optional<QColor> head_color{};    // title bar, open or closed; none: MyColors::color_primary_dark()
    bool initialStateOpen = true;
    bool manage_color = false;             // children on white and light by turns
    std::function<void(bool)> onExpansionChanged{};  // true after opening, false after closing
    qreal radios = 15;                     // corner radius of the section
    std::function<void()> rightBtnWork{};  // when given, a "more" button in the bar runs it
    bool single_view_in_row = false;       // the page frames give the section a row of its own
    std::optional<QColor> title_color{};   // title and bar icons; none: MyColors::color_attention()
};

// The titled section of entry and view pages: a bar that opens and closes it over its
// children, one under another. The page frames recognise a section by this type and
// read single_view_in_row() to lay sections out in columns.
class MyExpandLayout : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool single_view_in_row READ single_view_in_row CONSTANT)
public:
    // `title` may carry markup. A child that stands in the list twice is shown once, at its
    // first place (a widget has one place), and takes that place's colour.
    MyExpandLayout(const QList<QWidget*>& children, const QString& title, const MyExpandLayoutOptions& options = {},
                   QWidget* parent = nullptr);

    bool single_view_in_row() const { return options_.single_view_in_row; }
    bool isOpen() const;
    // Opens or closes as a tap on the bar does, and tells onExpansionChanged.
    void toggle();

    QWidget* bar() const { return bar_; }
    MyText* title() const { return title_; }
    MyIconButtonSmall* moreButton() const { return more_; }  // nullptr without rightBtnWork
    AnimatedClipRect* content() const { return clip_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool onBar(const QMouseEvent* event) const;
    QWidget* buildBar(const QString& title);
    QWidget* buildContent(const QList<QWidget*>& children);
    void showArrow();

    MyExpandLayoutOptions options_;
    QColor bgColor_;
    QColor headColor_;
    QColor titleColor_;
    QWidget* bar_ = nullptr;
    MyText* title_ = nullptr;
    QLabel* arrow_ = nullptr;
    MyIconButtonSmall* more_ = nullptr;
    AnimatedClipRect* clip_ = nullptr;
};
