#pragma once

#include <QFrame>
#include <functional>

class QScrollArea;

// The one look of every dialog: a dark rounded box (radius 20), right to left, a title
// row on top and a content column under it that scrolls when the window is too short.
class PopupBox : public QFrame {
    Q_OBJECT
public:
    // titleRow may be null (no title). The box takes both widgets.
    PopupBox(QWidget* titleRow, QWidget* content, QWidget* parent = nullptr);

    // Enter and Return that no child took run this.
    void setEnterAction(std::function<void()> action) { enterAction_ = std::move(action); }

    QWidget* content() const { return content_; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* titleRow_;
    QWidget* content_;
    QScrollArea* scroll_;
    std::function<void()> enterAction_;
};
