#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QIcon>
#include <functional>
#include <optional>

class MyText;

struct MyListTileOptions {
    QString subtitle{};             // under the title; none: one line
    std::optional<QColor> color{};  // icon and title; none: MyColors::text_black()
    qreal titleSize = 15;
    int iconSize = 22;
};

// One row of a list of entries: a leading icon, the title (text markup) and an optional
// subtitle under it; a tap or Space runs the action. Its text() is the title as shown,
// without markup.
class MyListTile : public QAbstractButton {
    Q_OBJECT
public:
    MyListTile(const QIcon& icon, const QString& title, std::function<void()> onTap,
               const MyListTileOptions& options = {}, QWidget* parent = nullptr);

    MyText* titleText() const { return title_; }
    MyText* subtitleText() const { return subtitle_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MyText* title_ = nullptr;
    MyText* subtitle_ = nullptr;
};
