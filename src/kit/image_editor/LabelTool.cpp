/*
 * Keeps the clean picture and the label apart; every redraw paints the label onto a fresh copy,
 * and apply() returns one more such copy.
 */
#include "kit/image_editor/LabelTool.h"

#include <QPainter>

#include "kit/image_editor/EditorCanvas.h"

void LabelTool::begin(const QImage& image)
{
    base_ = image.convertToFormat(QImage::Format_ARGB32);
    label_ = {};
    label_.centre = QRectF(base_.rect()).center();
    // Runs after the centre is set, so the tool may still move it.
    prepare(label_);
    canvas_->setPanMode(false);
    canvas_->setHandlers({.press =
                              [this](const QPointF& p) {
                                  // A press off the text brings the text there.
                                  if (!label_.bounds().contains(p))
                                      label_.centre = p;
                                  // Keeping this offset stops the label from jumping its centre to
                                  // the pointer on the first move.
                                  grab_ = p - label_.centre;
                                  redraw();
                              },
                          .move =
                              [this](const QPointF& p) {
                                  label_.centre = p - grab_;
                                  redraw();
                              }});
    redraw();
}

QImage LabelTool::withLabel() const
{
    // The painter detaches this copy, so base_ never gets a label drawn in.
    QImage out = base_;
    QPainter painter(&out);
    label_.paint(painter);
    return out;
}

void LabelTool::redraw()
{
    canvas_->setImage(withLabel());
}

QFuture<QImage> LabelTool::apply()
{
    return QtFuture::makeReadyFuture(withLabel());
}
