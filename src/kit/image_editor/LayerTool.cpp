/*
 * Holds one layer apart from the step it began with; each drag changes that layer and shows the
 * merged list, and the step itself stays untouched until apply() builds a new one.
 */
#include "kit/image_editor/LayerTool.h"

#include "kit/image_editor/EditorCanvas.h"

void LayerTool::begin(const EditorStep& step, int layer)
{
    step_ = step;
    index_ = layer >= 0 && layer < step.layers.size() ? layer : -1;
    canvas_->setPanMode(false);
    canvas_->setImage(step.picture);
    if (index_ >= 0) {
        layer_ = step.layers.at(index_);
        present();
    } else {
        // Only the centre is set here; prepare() fills in the rest, and startSide() already works
        // because step_ is set.
        layer_ = {.centre = QRectF(step.picture.rect()).center()};
        prepare();
    }
    canvas_->setHandlers({.press =
                              [this](const QPointF& p) {
                                  // A press off the layer brings the layer there.
                                  if (!layer_.contains(p))
                                      layer_.centre = p;
                                  grab_ = p - layer_.centre;
                                  redraw();
                              },
                          .move =
                              [this](const QPointF& p) {
                                  layer_.centre = p - grab_;
                                  redraw();
                              }});
    redraw();
}

int LayerTool::startSide() const
{
    // A 2000 × 1200 picture gives 300; a 40 × 40 one would give 10 and is raised to 16.
    return qMax(16, qMin(step_.picture.width(), step_.picture.height()) / 4);
}

QList<EditorLayer> LayerTool::withLayer() const
{
    QList<EditorLayer> layers = step_.layers;
    // A changed layer keeps its place in the stack, a new one goes on top.
    if (index_ >= 0)
        layers[index_] = layer_;
    else
        layers.append(layer_);
    return layers;
}

void LayerTool::redraw()
{
    canvas_->setLayers(withLayer(), step_.picture.size());
}

QFuture<EditorStep> LayerTool::apply()
{
    // An empty layer gives a default step without a picture instead of a step holding an invisible
    // layer.
    if (layer_.isEmpty())
        return QtFuture::makeReadyFuture(EditorStep());
    return QtFuture::makeReadyFuture(EditorStep{step_.picture, withLayer()});
}
