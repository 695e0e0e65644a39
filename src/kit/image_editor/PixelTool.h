#pragma once

#include <functional>

#include "kit/image_editor/PictureTool.h"

// A tool that works on every pixel (adjustments, filters, blur): it previews on a
// smaller copy at once and works the whole picture on a worker thread when kept.
class PixelTool : public PictureTool {
    Q_OBJECT
public:
    using Operation = std::function<QImage(const QImage&)>;
    using PictureTool::PictureTool;

protected:
    void beginPicture(const QImage& image) override;
    QFuture<QImage> applyPicture() override;
    // The work with the tool's settings of now, safe to run on another thread.
    virtual Operation operation() const = 0;
    // Called at the start: the settings go back to no change.
    virtual void resetSettings() = 0;
    void redraw();

private:
    QImage base_;
    QImage preview_;
};
