#include "kit/image_editor/BlurTool.h"

#include <QSlider>

#include "kit/image_editor/ImageOps.h"

namespace {
constexpr int kPreviewSide = 900;
}

QWidget* BlurTool::makePanel()
{
    QWidget* row = sliderRow(QStringLiteral("محو"), 0, 30, 0, [this](int value) {
        strength_ = value;
        redraw();
    }, QStringLiteral("blurStrength"));
    slider_ = row->findChild<QSlider*>();
    return framed(row);
}

PixelTool::Operation BlurTool::operation() const
{
    // The strength is a share of the picture's size, so the preview looks like the result.
    return [strength = strength_](const QImage& image) {
        const int radius = qRound(strength * qMax(image.width(), image.height()) / (10.0 * kPreviewSide));
        return ImageOps::blur(image, strength > 0 ? qMax(1, radius) : 0);
    };
}

void BlurTool::resetSettings()
{
    strength_ = 0;
    if (slider_ != nullptr) {
        const QSignalBlocker quiet(slider_);
        slider_->setValue(0);
    }
}
