#pragma once

#include <QAbstractButton>
#include <QIcon>
#include <QVariantAnimation>

// An icon button that shows one of two icons; switching grows the new icon in while the
// old one shrinks away.
class AnimatedIconButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kSwapMs = 200;

    AnimatedIconButton(const QIcon& first, const QIcon& second, int iconSize, QWidget* parent = nullptr);

    bool showsSecond() const { return second_; }
    void setShowsSecond(bool second, bool animate = true);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon first_;
    QIcon secondIcon_;
    int iconSize_;
    bool second_ = false;
    QVariantAnimation swap_;
};
