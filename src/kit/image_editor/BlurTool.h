#pragma once

#include "kit/image_editor/PixelTool.h"

class QSlider;

// Blurs the whole picture by the slider's strength.
class BlurTool : public PixelTool {
    Q_OBJECT
public:
    using PixelTool::PixelTool;

    QString title() const override { return QStringLiteral("محو"); }
    int strength() const { return strength_; }

protected:
    QWidget* makePanel() override;
    Operation operation() const override;
    void resetSettings() override;

private:
    int strength_ = 0;
    QSlider* slider_ = nullptr;
};
