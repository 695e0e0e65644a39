#include "kit/image_editor/CropTool.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include "kit/MyBtn.h"
#include "kit/image_editor/EditorCanvas.h"

namespace {
constexpr qreal kHandle = 14;  // widget pixels around a corner that grab it
constexpr qreal kSmallest = 8;  // picture pixels
}

const QStringList& CropTool::ratioTitles()
{
    static const QStringList titles{QStringLiteral("Free"), QStringLiteral("Original"), QStringLiteral("1*1"),
                                    QStringLiteral("4*3"),  QStringLiteral("3*4"),      QStringLiteral("16*9"),
                                    QStringLiteral("9*16")};
    return titles;
}

QWidget* CropTool::makePanel()
{
    ratioRow_ = new QWidget;
    auto* ratios = new QHBoxLayout(ratioRow_);
    ratios->setContentsMargins(0, 0, 0, 0);
    for (const QString& title : ratioTitles()) {
        QToolButton* button = chip(title, QStringLiteral("ratio_") + title);
        // "4*3" reads left to right whatever the page's direction.
        button->setLayoutDirection(Qt::LeftToRight);
        connect(button, &QToolButton::clicked, this, [this, title] { setRatio(title); });
        ratioButtons_.append(button);
        ratios->addWidget(button);
    }
    ratios->addStretch(1);
    ratioRow_->hide();
    return framed(ratioRow_, QStringLiteral("بازگشت"),
                  {barButton(QStringLiteral("چرخش"), [this] { rotate(); }, QStringLiteral("cropRotate")),
                   barButton(QStringLiteral("قرینه"), [this] { flip(); }, QStringLiteral("cropFlip")),
                   barButton(QStringLiteral("نسبت"), [this] { ratioRow_->setVisible(ratioRow_->isHidden()); },
                             QStringLiteral("cropRatio")),
                   barButton(QStringLiteral("بازنشانی"), [this] { reset(); }, QStringLiteral("cropReset"))});
}

void CropTool::beginPicture(const QImage& image)
{
    base_ = image;
    // The layers come back placed on the new shape once it is kept.
    canvas_->setLayers({}, {});
    canvas_->setPanMode(false);
    canvas_->resetZoom();
    canvas_->setHandlers({.press = [this](const QPointF& p) { press(p); },
                          .move = [this](const QPointF& p) { move(p); },
                          .release = [this](const QPointF&) { drag_ = Drag::None; },
                          .overlay = [this](QPainter& painter) { paintOverlay(painter); }});
    reset();
}

void CropTool::reset()
{
    turns_ = 0;
    flipped_ = false;
    ratio_ = QStringLiteral("Free");
    fitCrop();
    show();
}

QImage CropTool::transformed() const
{
    QImage out = base_;
    if (flipped_)
        out = out.mirrored(true, false);
    if (turns_ != 0)
        out = out.transformed(QTransform().rotate(90.0 * turns_));
    return out;
}

qreal CropTool::ratio() const
{
    if (ratio_ == u"Original")
        return base_.isNull() ? 0 : qreal(base_.width()) / base_.height();
    const QStringList parts = ratio_.split(u'*');
    if (parts.size() != 2 || parts.at(1).toDouble() <= 0)
        return 0;
    return parts.at(0).toDouble() / parts.at(1).toDouble();
}

void CropTool::fitCrop()
{
    const QSizeF size = transformed().size();
    const qreal wanted = ratio();
    QSizeF box = size;
    if (wanted > 0)
        box = size.width() / size.height() > wanted ? QSizeF(size.height() * wanted, size.height())
                                                    : QSizeF(size.width(), size.width() / wanted);
    crop_ = QRectF(QPointF(), box);
    crop_.moveCenter(QRectF(QPointF(), size).center());
}

void CropTool::setRatio(const QString& title)
{
    if (!ratioTitles().contains(title))
        return;
    ratio_ = title;
    fitCrop();
    show();
}

void CropTool::show()
{
    for (QToolButton* button : ratioButtons_)
        button->setChecked(button->text() == ratio_);
    canvas_->setImage(transformed());
}

void CropTool::rotate()
{
    turns_ = (turns_ + 1) % 4;
    fitCrop();
    show();
}

void CropTool::flip()
{
    flipped_ = !flipped_;
    fitCrop();
    show();
}

void CropTool::setCropRect(const QRectF& rect)
{
    crop_ = rect.normalized().intersected(QRectF(QPointF(), transformed().size()));
    canvas_->update();
}


void CropTool::press(const QPointF& point)
{
    last_ = point;
    const qreal reach = kHandle / canvas_->scale();
    const auto near = [&](const QPointF& corner) { return QLineF(point, corner).length() <= reach; };
    drag_ = near(crop_.topLeft())       ? Drag::TopLeft
          : near(crop_.topRight())      ? Drag::TopRight
          : near(crop_.bottomLeft())    ? Drag::BottomLeft
          : near(crop_.bottomRight())   ? Drag::BottomRight
          : crop_.contains(point)       ? Drag::Move
                                        : Drag::None;
}

void CropTool::move(const QPointF& point)
{
    const QRectF bounds(QPointF(), transformed().size());
    if (drag_ == Drag::Move) {
        QRectF moved = crop_.translated(point - last_);
        moved.moveLeft(qBound(0.0, moved.left(), bounds.width() - moved.width()));
        moved.moveTop(qBound(0.0, moved.top(), bounds.height() - moved.height()));
        crop_ = moved;
    } else if (drag_ != Drag::None) {
        // The opposite corner stays; a fixed ratio follows the pointer's width.
        const bool left = drag_ == Drag::TopLeft || drag_ == Drag::BottomLeft;
        const bool top = drag_ == Drag::TopLeft || drag_ == Drag::TopRight;
        const QPointF anchor(left ? crop_.right() : crop_.left(), top ? crop_.bottom() : crop_.top());
        const QPointF p(qBound(0.0, point.x(), bounds.width()), qBound(0.0, point.y(), bounds.height()));
        qreal width = qMax(kSmallest, qAbs(p.x() - anchor.x()));
        qreal height = qMax(kSmallest, qAbs(p.y() - anchor.y()));
        if (ratio() > 0)
            height = width / ratio();
        QRectF box(QPointF(left ? anchor.x() - width : anchor.x(), top ? anchor.y() - height : anchor.y()), QSizeF(width, height));
        if (bounds.contains(box))
            crop_ = box;
    }
    last_ = point;
    canvas_->update();
}

void CropTool::paintOverlay(QPainter& painter) const
{
    const QRectF shown = QRectF(canvas_->toWidget(crop_.topLeft()), canvas_->toWidget(crop_.bottomRight()));
    QPainterPath outside;
    outside.addRect(canvas_->imageRect());
    outside.addRect(shown);
    painter.fillPath(outside, QColor(0, 0, 0, 140));
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(shown);
    painter.setBrush(Qt::white);
    for (const QPointF& corner : {shown.topLeft(), shown.topRight(), shown.bottomLeft(), shown.bottomRight()})
        painter.drawEllipse(corner, 5, 5);
}

QRect CropTool::cropArea() const
{
    return QRect(qRound(crop_.x()), qRound(crop_.y()), qRound(crop_.width()), qRound(crop_.height()))
        .intersected(QRect(QPoint(), transformed().size()));
}

QFuture<QImage> CropTool::applyPicture()
{
    const QImage picture = transformed();
    const QRect area = cropArea();
    return QtFuture::makeReadyFuture(area.isEmpty() ? picture : picture.copy(area));
}

QTransform CropTool::geometry() const
{
    const QTransform flip = flipped_ ? QTransform(-1, 0, 0, 1, base_.width(), 0) : QTransform();
    const QTransform turn = QImage::trueMatrix(QTransform().rotate(90.0 * turns_), base_.width(), base_.height());
    const QRect area = cropArea();
    const QPoint shift = area.isEmpty() ? QPoint() : area.topLeft();
    return flip * turn * QTransform::fromTranslate(-shift.x(), -shift.y());
}
