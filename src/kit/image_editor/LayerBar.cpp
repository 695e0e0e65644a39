/*
 * Turns presses and drags on the canvas into changes of working_, a copy of the current step's
 * layers. A drag changes and shows that copy only; commit() then writes it to the history together
 * with the unchanged picture and reports through the changed action. refresh() reads the copy back
 * from the history, so it must run after the current step was changed elsewhere, such as by undo.
 * The panel is built on demand, and selecting and moving work without it.
 */
#include "kit/image_editor/LayerBar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtMath>

#include "kit/MyBtn.h"
#include "kit/image_editor/EditorCanvas.h"
#include "kit/image_editor/EditorHistory.h"
#include "kit/image_editor/EditorTool.h"

namespace {
// Limits for a layer's scale while turning, so that dragging onto the centre can't shrink it to
// nothing.
constexpr qreal kSmallest = 0.05;
constexpr qreal kLargest = 40;
}

LayerBar::LayerBar(EditorCanvas* canvas, EditorHistory& history, const Actions& actions, QObject* parent)
    : QObject(parent)
    , canvas_(canvas)
    , history_(history)
    , actions_(actions)
{
}

QWidget* LayerBar::panel()
{
    // Built once; until then turn_, fadeRow_ and fade_ are null, which is why select() and
    // turning() check first.
    if (panel_ != nullptr)
        return panel_;
    panel_ = new QWidget;
    panel_->setLayoutDirection(Qt::RightToLeft);
    auto* column = new QVBoxLayout(panel_);
    column->setContentsMargins(8, 4, 8, 4);
    column->setSpacing(4);
    fadeRow_ = EditorTool::sliderRow(QStringLiteral("شفافیت"), 10, 100, 100, [this](int value) { setOpacity(value); },
                                     QStringLiteral("layerOpacity"));
    fade_ = fadeRow_->findChild<QSlider*>();
    fadeRow_->hide();
    column->addWidget(fadeRow_);

    turn_ = EditorTool::chip(QStringLiteral("چرخش و تغییر اندازه"), QStringLiteral("layerTurn"));
    // The corner handles are drawn only while turning, so the canvas has to repaint on a toggle.
    connect(turn_, &QToolButton::toggled, canvas_, qOverload<>(&QWidget::update));
    auto* row = new QHBoxLayout;
    row->addWidget(EditorTool::barButton(QStringLiteral("بازگشت"),
                                         [this] {
                                             // select() doesn't report by itself, so the caller
                                             // calls changed() afterwards.
                                             select(-1);
                                             actions_.changed();
                                         },
                                         QStringLiteral("layerBack")));
    row->addWidget(EditorTool::barButton(QStringLiteral("حذف"), [this] { remove(); }, QStringLiteral("layerRemove")));
    row->addWidget(EditorTool::barButton(QStringLiteral("ویرایش"),
                                         [this] {
                                             if (selected_ >= 0)
                                                 actions_.edit(selected_);
                                         },
                                         QStringLiteral("layerEdit")));
    row->addWidget(turn_);
    row->addWidget(EditorTool::barButton(QStringLiteral("تغییر شفافیت"),
                                         [this] {
                                             // Ends the current run of the slider, so its next
                                             // value starts a new step. isHidden() tells the row's
                                             // own state even while the panel around it isn't on
                                             // screen.
                                             fading_ = false;
                                             fadeRow_->setVisible(fadeRow_->isHidden());
                                         },
                                         QStringLiteral("layerFade")));
    row->addStretch(1);
    column->addLayout(row);
    return panel_;
}

void LayerBar::attach()
{
    canvas_->setHandlers({.press = [this](const QPointF& p) { press(p); },
                          .move = [this](const QPointF& p) { move(p); },
                          .release = [this](const QPointF&) { release(); },
                          .overlay = [this](QPainter& painter) { paintSelection(painter); }});
    refresh();
}

void LayerBar::refresh()
{
    working_ = history_.current().layers;
    if (selected_ >= working_.size())
        select(-1);
    showLayers();
}

void LayerBar::showLayers()
{
    canvas_->setLayers(working_, history_.current().picture.size());
}

bool LayerBar::turning() const
{
    return turn_ != nullptr && turn_->isChecked();
}

void LayerBar::select(int layer)
{
    // An index out of range counts as no selection, so the code after this can use selected_
    // directly once it is not negative.
    selected_ = layer >= 0 && layer < working_.size() ? layer : -1;
    fading_ = false;
    grabbed_.reset();
    if (panel_ != nullptr) {
        turn_->setChecked(false);
        fadeRow_->hide();
        if (selected_ >= 0) {
            // Showing the layer's opacity must not count as the user moving the slider, or merely
            // selecting a layer could add a step.
            const QSignalBlocker quiet(fade_);
            fade_->setValue(qRound(working_.at(selected_).opacity * 100));
        }
    }
    canvas_->update();
}

int LayerBar::layerAt(const QPointF& point) const
{
    // Searched from the end because later layers lie on top.
    for (int i = int(working_.size()) - 1; i >= 0; --i)
        if (working_.at(i).contains(point))
            return i;
    return -1;
}

void LayerBar::press(const QPointF& point)
{
    pressed_ = point;
    dragged_ = false;
    // While turning, a press off every layer turns the selected one too: it needs room around.
    const int hit = layerAt(point);
    if (hit != selected_ && !(turning() && hit < 0)) {
        select(hit);
        actions_.changed();
    }
    grabbed_.reset();
    // move() works from this copy and the press point, not from the last position, so rounding
    // doesn't add up over a long drag.
    if (selected_ >= 0)
        grabbed_ = working_.at(selected_);
}

void LayerBar::move(const QPointF& point)
{
    if (!grabbed_)
        return;
    EditorLayer& layer = working_[selected_];
    if (turning()) {
        // The layer turns and grows with the pointer about its centre.
        const QPointF from = pressed_ - grabbed_->centre;
        const QPointF to = point - grabbed_->centre;
        const qreal reach = qSqrt(QPointF::dotProduct(from, from));
        // Next to the centre the direction means little and the division below would blow up the
        // scale.
        if (reach < 1)
            return;
        // The layer takes the angle between the two directions and the ratio of their lengths.
        // Pressed at (100, 0) from the centre and dragged to (0, 200), it turns by 90 degrees and
        // doubles in size.
        layer.angle = grabbed_->angle + qRadiansToDegrees(qAtan2(to.y(), to.x()) - qAtan2(from.y(), from.x()));
        layer.scale = qBound(kSmallest, grabbed_->scale * qSqrt(QPointF::dotProduct(to, to)) / reach, kLargest);
    } else {
        layer.centre = grabbed_->centre + (point - pressed_);
    }
    // Lets release() tell a drag from a plain press, which must not add a step.
    dragged_ = true;
    showLayers();
}

void LayerBar::release()
{
    if (grabbed_ && dragged_)
        commit();
    grabbed_.reset();
}

void LayerBar::remove()
{
    if (selected_ < 0)
        return;
    working_.removeAt(selected_);
    // Deselects before commit(), whose changed() callback would otherwise see an index that now
    // belongs to another layer or to none.
    select(-1);
    commit();
}

void LayerBar::setOpacity(int percent)
{
    if (selected_ < 0)
        return;
    working_[selected_].opacity = qBound(10, percent, 100) / 100.0;
    // The first value of a run pushes a step and the following ones replace it: sliding 100, 90,
    // 80, 70 leaves one step with opacity 0.7, and one undo returns to 100.
    commit(fading_);
    fading_ = true;
}

void LayerBar::commit(bool amend)
{
    const EditorStep step{history_.current().picture, working_};
    if (amend)
        history_.amend(step);
    else
        history_.push(step);
    actions_.changed();
}

void LayerBar::paintSelection(QPainter& painter) const
{
    if (selected_ < 0 || selected_ >= working_.size())
        return;
    QPolygonF outline;
    // The corners are converted to widget coordinates first, so the line and the handles keep
    // their size however the picture is scaled.
    for (const QPointF& corner : working_.at(selected_).outline())
        outline.append(canvas_->toWidget(corner));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 1.5, Qt::DashLine));
    painter.drawPolygon(outline);
    if (turning()) {
        painter.setBrush(Qt::white);
        for (const QPointF& corner : outline)
            painter.drawEllipse(corner, 5, 5);
    }
}
