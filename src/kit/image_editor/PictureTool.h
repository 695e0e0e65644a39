#pragma once

#include <QTransform>

#include "kit/image_editor/EditorTool.h"

// A tool that changes the picture's pixels (drawing, crop and rotate, adjustments,
// filters, blur). The layers stay over the picture and follow a change of its shape.
class PictureTool : public EditorTool {
    Q_OBJECT
public:
    using EditorTool::EditorTool;

    void begin(const EditorStep& step, int layer) final;
    QFuture<EditorStep> apply() final;

protected:
    virtual void beginPicture(const QImage& image) = 0;
    virtual QFuture<QImage> applyPicture() = 0;
    // Where a point of the picture stands in the changed one.
    virtual QTransform geometry() const { return {}; }

private:
    QList<EditorLayer> layers_;
};
