/*
 * Lets a tool work on the picture alone, while the step's layers are carried along and follow its
 * geometry.
 */
#include "kit/image_editor/PictureTool.h"

#include "kit/image_editor/EditorCanvas.h"

void PictureTool::begin(const EditorStep& step, int)
{
    layers_ = step.layers;
    canvas_->setLayers(layers_, step.picture.size());
    beginPicture(step.picture);
}

QFuture<EditorStep> PictureTool::apply()
{
    QList<EditorLayer> layers = layers_;
    const QTransform geometry = this->geometry();
    if (!geometry.isIdentity())
        for (EditorLayer& layer : layers)
            layer = layer.mapped(geometry);
    // The layers are captured by value, so the continuation doesn't depend on the tool's later
    // state.
    return applyPicture().then([layers](const QImage& picture) { return EditorStep{picture, layers}; });
}
