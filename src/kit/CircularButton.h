#pragma once

#include <QAbstractButton>
#include <QIcon>

#include <functional>

// The round action button of the page frames: a white glyph on the attention colour.
class CircularButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kDiameter = 56;

    CircularButton(const QIcon& icon, const QString& toolTip, std::function<void()> action, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
