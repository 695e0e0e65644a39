#pragma once

#include "kit/image_editor/ImageOps.h"
#include "kit/image_editor/PixelTool.h"

class QSlider;

// The nine adjustment sliders.
class AdjustTool : public PixelTool {
    Q_OBJECT
public:
    using PixelTool::PixelTool;

    QString title() const override { return QStringLiteral("تنظیمات"); }
    const Adjustments& adjustments() const { return adjustments_; }
    void setAdjustments(const Adjustments& adjustments);

protected:
    QWidget* makePanel() override;
    Operation operation() const override;
    void resetSettings() override;

private:
    Adjustments adjustments_;
    QList<QSlider*> sliders_;
};
