#pragma once

#include <QColor>
#include <QList>
#include <QPointF>

#include "kit/image_editor/PictureTool.h"

class QAbstractButton;

// Drawing on the picture: freehand (the starting mode), arrows, lines, shapes, pixelate,
// blur and an eraser that brings back the picture under it; "بزرگنمایی" pans instead.
// Strokes can be undone and redone until the tool's work is kept.
class DrawTool : public PictureTool {
    Q_OBJECT
public:
    enum class Mode {
        Zoom, Free, ArrowStart, ArrowEnd, ArrowBoth, Arrow, Line, Rectangle, Circle,
        Dashed, DashDot, Hexagon, Polygon, Pixelate, Blur, Eraser
    };
    struct Stroke {
        Mode mode = Mode::Free;
        QList<QPointF> points{};
        QColor colour{Qt::white};
        int width = 6;
        int opacity = 100;
        bool fill = false;
    };

    using PictureTool::PictureTool;

    QString title() const override { return QStringLiteral("نقاشی"); }

    static QString modeTitle(Mode mode);
    void setMode(Mode mode);
    Mode mode() const { return style_.mode; }
    const QList<Stroke>& strokes() const { return strokes_; }
    void undo();
    void redo();

    // The picture with the strokes painted on it, in order.
    static QImage paint(const QImage& base, const QList<Stroke>& strokes);

protected:
    void beginPicture(const QImage& image) override;
    QFuture<QImage> applyPicture() override;
    QWidget* makePanel() override;

private:
    static void paintStroke(QImage& target, const QImage& base, const Stroke& stroke);
    void press(const QPointF& point);
    void move(const QPointF& point);
    void release();
    void redraw();

    QImage base_;
    QImage drawn_;  // base_ with strokes_ painted, kept so a drag only paints its own stroke
    QList<Stroke> strokes_;
    QList<Stroke> undone_;
    Stroke style_{};
    std::optional<Stroke> active_;
    QList<QAbstractButton*> modeButtons_;
};
