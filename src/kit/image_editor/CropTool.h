#pragma once

#include <QRectF>
#include <QStringList>

#include "kit/image_editor/PictureTool.h"

class QPainter;
class QToolButton;

// Rotating, flipping and cropping to a rectangle, free or of a fixed aspect ratio. The
// rectangle is moved by a drag inside it and sized by its corners.
class CropTool : public PictureTool {
    Q_OBJECT
public:
    using PictureTool::PictureTool;

    QString title() const override { return QStringLiteral("برش / چرخش"); }

    // "Free", "Original", "1*1", "4*3", "3*4", "16*9", "9*16".
    static const QStringList& ratioTitles();
    void setRatio(const QString& title);
    void rotate();
    void flip();
    void reset();
    QRectF cropRect() const { return crop_; }
    void setCropRect(const QRectF& rect);
    QImage transformed() const;

protected:
    void beginPicture(const QImage& image) override;
    QFuture<QImage> applyPicture() override;
    QTransform geometry() const override;
    QWidget* makePanel() override;

private:
    // Width over height of the chosen ratio; 0 for a free rectangle.
    qreal ratio() const;
    // The largest rectangle of the ratio centred on the picture (all of it when free).
    void fitCrop();
    // The crop rectangle in whole pixels of the turned picture.
    QRect cropArea() const;
    void press(const QPointF& point);
    void move(const QPointF& point);
    void paintOverlay(QPainter& painter) const;
    void show();

    QImage base_;
    int turns_ = 0;
    bool flipped_ = false;
    QString ratio_ = QStringLiteral("Free");
    QRectF crop_;
    enum class Drag { None, Move, TopLeft, TopRight, BottomLeft, BottomRight } drag_ = Drag::None;
    QPointF last_;
    QWidget* ratioRow_ = nullptr;
    QList<QToolButton*> ratioButtons_;
};
