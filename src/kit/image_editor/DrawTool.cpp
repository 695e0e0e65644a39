#include "kit/image_editor/DrawTool.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <QtMath>

#include "kit/MyBtn.h"
#include "kit/MyWrap.h"
#include "kit/image_editor/EditorCanvas.h"
#include "kit/image_editor/ImageOps.h"

namespace {

using Mode = DrawTool::Mode;

const QList<Mode>& allModes()
{
    static const QList<Mode> modes{Mode::Zoom,   Mode::Free,      Mode::ArrowStart, Mode::ArrowEnd,
                                   Mode::ArrowBoth, Mode::Arrow, Mode::Line,       Mode::Rectangle,
                                   Mode::Circle, Mode::Dashed,   Mode::DashDot,    Mode::Hexagon,
                                   Mode::Polygon, Mode::Pixelate, Mode::Blur,      Mode::Eraser};
    return modes;
}

bool isFreehand(Mode mode)
{
    return mode == Mode::Free || mode == Mode::ArrowStart || mode == Mode::ArrowEnd || mode == Mode::ArrowBoth
        || mode == Mode::Polygon || mode == Mode::Eraser;
}

void arrowHead(QPainter& painter, const QPointF& from, const QPointF& tip, qreal width)
{
    const QLineF line(tip, from);
    if (line.length() < 1)
        return;
    const qreal size = qMax<qreal>(10, width * 3);
    QLineF side(tip, from);
    side.setLength(size);
    side.setAngle(line.angle() + 30);
    painter.drawLine(side);
    side.setAngle(line.angle() - 30);
    painter.drawLine(side);
}

QPolygonF hexagon(const QPointF& centre, qreal radius)
{
    QPolygonF corners;
    for (int i = 0; i < 6; ++i) {
        const qreal angle = qDegreesToRadians(60.0 * i);
        corners << centre + QPointF(radius * qCos(angle), radius * qSin(angle));
    }
    return corners;
}

} // namespace

QString DrawTool::modeTitle(Mode mode)
{
    switch (mode) {
    case Mode::Zoom: return QStringLiteral("بزرگنمایی");
    case Mode::Free: return QStringLiteral("آزاد");
    case Mode::ArrowStart: return QStringLiteral("Freestyle arrow start");
    case Mode::ArrowEnd: return QStringLiteral("Freestyle arrow end");
    case Mode::ArrowBoth: return QStringLiteral("Freestyle arrow start-end");
    case Mode::Arrow: return QStringLiteral("فلش");
    case Mode::Line: return QStringLiteral("خط");
    case Mode::Rectangle: return QStringLiteral("مستطیل");
    case Mode::Circle: return QStringLiteral("دایره");
    case Mode::Dashed: return QStringLiteral("خط چین");
    case Mode::DashDot: return QStringLiteral("خط چین-نقطه");
    case Mode::Hexagon: return QStringLiteral("Hexagon");
    case Mode::Polygon: return QStringLiteral("چندضلعی");
    case Mode::Pixelate: return QStringLiteral("پیکسلی");
    case Mode::Blur: return QStringLiteral("محو");
    case Mode::Eraser: return QStringLiteral("پاککن");
    }
    return {};
}

QWidget* DrawTool::makePanel()
{
    QList<QWidget*> buttons;
    for (const Mode mode : allModes()) {
        QToolButton* button = chip(modeTitle(mode), QStringLiteral("drawMode_%1").arg(int(mode)));
        button->setChecked(mode == style_.mode);
        connect(button, &QToolButton::clicked, this, [this, mode] { setMode(mode); });
        modeButtons_.append(button);
        buttons.append(button);
    }
    QWidget* modes = MyWrap::row(buttons, {.spacing = 4});

    auto* controls = new QWidget;
    auto* column = new QVBoxLayout(controls);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(modes);
    column->addWidget(sliderRow(QStringLiteral("ضخامت خط"), 1, 40, style_.width, [this](int value) { style_.width = value; }));
    column->addWidget(sliderRow(QStringLiteral("شفافیت"), 10, 100, style_.opacity, [this](int value) { style_.opacity = value; }));
    column->addWidget(colourRow([this](const QColor& colour) { style_.colour = colour; }));
    MyBtn* fill = barButton(QStringLiteral("تغییر حالت پُر"), [this] { style_.fill = !style_.fill; }, QStringLiteral("drawFill"));
    return framed(controls, QStringLiteral("انصراف"),
                  {barButton(QStringLiteral("بازگشت"), [this] { undo(); }, QStringLiteral("drawUndo")),
                   barButton(QStringLiteral("جلو"), [this] { redo(); }, QStringLiteral("drawRedo")), fill});
}

void DrawTool::beginPicture(const QImage& image)
{
    base_ = image.convertToFormat(QImage::Format_ARGB32);
    drawn_ = base_;
    strokes_.clear();
    undone_.clear();
    active_.reset();
    canvas_->setImage(drawn_);
    canvas_->setPanMode(style_.mode == Mode::Zoom);
    canvas_->setHandlers({.press = [this](const QPointF& p) { press(p); },
                          .move = [this](const QPointF& p) { move(p); },
                          .release = [this](const QPointF&) { release(); }});
}

void DrawTool::setMode(Mode mode)
{
    style_.mode = mode;
    canvas_->setPanMode(mode == Mode::Zoom);
    for (qsizetype i = 0; i < modeButtons_.size(); ++i)
        modeButtons_.at(i)->setChecked(allModes().at(i) == mode);
}

void DrawTool::press(const QPointF& point)
{
    active_ = style_;
    active_->points = {point, point};
    redraw();
}

void DrawTool::move(const QPointF& point)
{
    if (!active_)
        return;
    if (isFreehand(active_->mode))
        active_->points.append(point);
    else
        active_->points.last() = point;
    redraw();
}

void DrawTool::release()
{
    if (!active_)
        return;
    paintStroke(drawn_, base_, *active_);
    strokes_.append(*std::exchange(active_, std::nullopt));
    undone_.clear();
    redraw();
}

void DrawTool::undo()
{
    if (strokes_.isEmpty())
        return;
    undone_.append(strokes_.takeLast());
    drawn_ = paint(base_, strokes_);
    redraw();
}

void DrawTool::redo()
{
    if (undone_.isEmpty())
        return;
    strokes_.append(undone_.takeLast());
    paintStroke(drawn_, base_, strokes_.last());
    redraw();
}

void DrawTool::redraw()
{
    if (!active_) {
        canvas_->setImage(drawn_);
        return;
    }
    QImage preview = drawn_;
    paintStroke(preview, base_, *active_);
    canvas_->setImage(preview);
}

QFuture<QImage> DrawTool::applyPicture()
{
    return QtFuture::makeReadyFuture(drawn_);
}

QImage DrawTool::paint(const QImage& base, const QList<Stroke>& strokes)
{
    QImage target = base.convertToFormat(QImage::Format_ARGB32);
    for (const Stroke& stroke : strokes)
        paintStroke(target, base, stroke);
    return target;
}

void DrawTool::paintStroke(QImage& target, const QImage& base, const Stroke& stroke)
{
    if (stroke.points.size() < 2 || stroke.mode == Mode::Zoom)
        return;
    const QPointF start = stroke.points.first();
    const QPointF end = stroke.points.last();
    const QRectF box = QRectF(start, end).normalized();
    if (stroke.mode == Mode::Pixelate || stroke.mode == Mode::Blur) {
        const QRect area = box.toAlignedRect().intersected(target.rect());
        if (area.isEmpty())
            return;
        const QImage part = stroke.mode == Mode::Blur ? ImageOps::blur(target.copy(area), qMax(2, stroke.width))
                                                     : ImageOps::pixelate(target.copy(area), QRect(QPoint(), area.size()),
                                                                          qMax(4, stroke.width * 2));
        QPainter painter(&target);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(area.topLeft(), part);
        return;
    }
    QPainter painter(&target);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path(start);
    for (const QPointF& point : stroke.points.mid(1))
        path.lineTo(point);
    if (stroke.mode == Mode::Eraser) {
        // The original picture comes back under the eraser's path.
        QPainterPathStroker outline;
        outline.setWidth(stroke.width * 2);
        outline.setCapStyle(Qt::RoundCap);
        painter.setClipPath(outline.createStroke(path));
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, base);
        return;
    }
    painter.setOpacity(stroke.opacity / 100.0);
    const Qt::PenStyle style = stroke.mode == Mode::Dashed ? Qt::DashLine
                              : stroke.mode == Mode::DashDot ? Qt::DashDotLine
                                                             : Qt::SolidLine;
    painter.setPen(QPen(stroke.colour, stroke.width, style, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(stroke.fill ? QBrush(stroke.colour) : QBrush(Qt::NoBrush));
    switch (stroke.mode) {
    case Mode::Free:
        painter.strokePath(path, painter.pen());
        break;
    case Mode::ArrowStart:
    case Mode::ArrowEnd:
    case Mode::ArrowBoth:
        painter.strokePath(path, painter.pen());
        if (stroke.mode != Mode::ArrowEnd)
            arrowHead(painter, stroke.points.at(qMin<qsizetype>(3, stroke.points.size() - 1)), start, stroke.width);
        if (stroke.mode != Mode::ArrowStart)
            arrowHead(painter, stroke.points.at(qMax<qsizetype>(0, stroke.points.size() - 4)), end, stroke.width);
        break;
    case Mode::Arrow:
        painter.drawLine(start, end);
        arrowHead(painter, start, end, stroke.width);
        break;
    case Mode::Line:
    case Mode::Dashed:
    case Mode::DashDot:
        painter.drawLine(start, end);
        break;
    case Mode::Rectangle:
        painter.drawRect(box);
        break;
    case Mode::Circle:
        painter.drawEllipse(box);
        break;
    case Mode::Hexagon:
        painter.drawPolygon(hexagon(start, QLineF(start, end).length()));
        break;
    case Mode::Polygon:
        painter.drawPolygon(QPolygonF(stroke.points));
        break;
    default:
        break;
    }
}
