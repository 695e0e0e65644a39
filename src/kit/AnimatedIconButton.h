#pragma once

#include <QAbstractButton>
#include <QIcon>
#include <QVariantAnimation>

struct AnimatedIconOptions {
    int swapMs = 200;   // how long a switch takes
    qreal turns = 0;    // how far the icons turn while they grow and shrink
};

// An icon button that shows one of two icons; switching grows the new icon in while the
// old one shrinks away.
class AnimatedIconButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kSwapMs = AnimatedIconOptions{}.swapMs;

    AnimatedIconButton(const QIcon& first, const QIcon& second, int iconSize, const AnimatedIconOptions& options = {},
                       QWidget* parent = nullptr);

    bool showsSecond() const { return second_; }
    void setShowsSecond(bool second, bool animate = true);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon first_;
    QIcon secondIcon_;
    int iconSize_;
    qreal turns_;
    bool second_ = false;
    QVariantAnimation swap_;
};
