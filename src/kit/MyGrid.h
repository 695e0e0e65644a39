#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>
#include <functional>

class MyText;
class QLabel;

struct MyGridOptions {
    QString title{};
    QString subtitle{};       // every "-" stands for a line break
    QString icon{};           // drawn from assets/images/<icon>.png; a missing picture draws nothing
    QString shortcut{};       // such as "F3"; empty: no badge
    QColor edgeColor{};       // the bar along the start (right) edge
    std::function<void()> onTap{};
};

// A tile of the dashboard's quick entries: picture, title and subtitle, with the badge of
// its keyboard shortcut.
class MyGrid : public QAbstractButton {
    Q_OBJECT
public:
    explicit MyGrid(const MyGridOptions& options, QWidget* parent = nullptr);

    MyText* title() const { return title_; }
    MyText* subtitle() const { return subtitle_; }
    QLabel* image() const { return image_; }
    QWidget* badge() const { return badge_; }   // nullptr without a shortcut

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildBadge(const QString& shortcut);

    MyGridOptions options_;
    MyText* title_ = nullptr;
    MyText* subtitle_ = nullptr;
    QLabel* image_ = nullptr;
    QWidget* badge_ = nullptr;
};
