/*
 * Runs the same operation() twice: on a reduced copy for the canvas at each redraw(), then on the
 * untouched base_ in a worker thread when applied.
 */
#include "kit/image_editor/PixelTool.h"

#include <QtConcurrent/QtConcurrentRun>

#include "kit/image_editor/EditorCanvas.h"
#include "kit/image_editor/ImageOps.h"

namespace {
constexpr int kPreviewSide = 900;
}

void PixelTool::beginPicture(const QImage& image)
{
    base_ = image;
    preview_ = ImageOps::fitWithin(image, kPreviewSide);
    // Comes before redraw(), because operation() takes the settings as they stand when it is
    // called.
    resetSettings();
    canvas_->setPanMode(false);
    canvas_->setHandlers({});
    redraw();
}

void PixelTool::redraw()
{
    canvas_->setImage(operation()(preview_));
}

QFuture<QImage> PixelTool::applyPicture()
{
    return QtConcurrent::run(operation(), base_);
}
