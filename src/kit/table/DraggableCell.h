#pragma once

#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

class QGraphicsOpacityEffect;
class QPropertyAnimation;

// A cell of a DraggableTable around the caller's part: the row's ground, the tint of a
// drop target and the fading of a dragged row, each animated over 150 ms.
class DraggableCell : public QWidget {
    Q_OBJECT
public:
    static constexpr int fadeMs = 150;

    DraggableCell(QWidget* content, int row, QWidget* parent = nullptr);

    int row() const { return row_; }
    QWidget* content() const { return content_; }
    void setGround(const QColor& ground);
    QColor ground() const { return ground_; }
    // Tinted orange while the pointer carries another row over it.
    void setTargeted(bool targeted);
    bool targeted() const { return targeted_; }
    // Faded to 40 % while its row is dragged.
    void setFaded(bool faded);
    bool faded() const { return faded_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* content_;
    int row_;
    QColor ground_;
    bool targeted_ = false;
    bool faded_ = false;
    qreal tint_ = 0;
    QVariantAnimation tintAnimation_;
    QGraphicsOpacityEffect* opacity_ = nullptr;
    QPropertyAnimation* fade_ = nullptr;
};
