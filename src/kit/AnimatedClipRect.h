#pragma once

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

// Reveals or hides a part by animating its height: the part keeps its full size and is
// clipped to a box of value × its height, centred on it. Opening takes `duration`,
// closing always 500 ms, both linear; at 0 the part is hidden and takes no height.
class AnimatedClipRect : public QWidget {
    Q_OBJECT
public:
    static constexpr int closeDuration = 500;

    // Starts at rest: fully shown when `open`, else hidden. The clip takes `child` over.
    AnimatedClipRect(QWidget* child, bool open, int duration, QWidget* parent = nullptr);

    // Animates towards shown or hidden; nothing when already heading there.
    void setOpen(bool open);
    bool isOpen() const { return open_; }
    qreal value() const { return value_; }
    QWidget* child() const { return child_; }
    const QVariantAnimation& animation() const { return animation_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int childHeight(int width) const;
    void setValue(qreal value);
    void placeChild();

    QPointer<QWidget> child_;
    QVariantAnimation animation_;
    int duration_;
    bool open_;
    qreal value_;
    bool sized_ = false;  // laid out at least once
};
