#include "kit/image_editor/AdjustTool.h"

#include <QSlider>
#include <QVBoxLayout>

namespace {

struct Setting {
    const char16_t* title;
    int Adjustments::*value;
    int min;
};

const QList<Setting>& settings()
{
    static const QList<Setting> list{
        {u"روشنایی", &Adjustments::brightness, -100}, {u"کنتراست", &Adjustments::contrast, -100},
        {u"اشباع", &Adjustments::saturation, -100},   {u"نوردهی", &Adjustments::exposure, -100},
        {u"تهرنگ", &Adjustments::hue, -100},          {u"دما", &Adjustments::temperature, -100},
        {u"شارپنس", &Adjustments::sharpness, 0},      {u"محو", &Adjustments::blur, 0},
        {u"درخشندگی", &Adjustments::glow, 0}};
    return list;
}

} // namespace

QWidget* AdjustTool::makePanel()
{
    auto* controls = new QWidget;
    auto* column = new QVBoxLayout(controls);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const Setting& setting : settings()) {
        const QString title = QString::fromUtf16(setting.title);
        QWidget* row = sliderRow(title, setting.min, 100, 0, [this, setting](int value) {
            adjustments_.*setting.value = value;
            redraw();
        });
        sliders_.append(row->findChild<QSlider*>());
        column->addWidget(row);
    }
    return framed(controls);
}

void AdjustTool::setAdjustments(const Adjustments& adjustments)
{
    for (qsizetype i = 0; i < sliders_.size(); ++i)
        sliders_.at(i)->setValue(adjustments.*settings().at(i).value);
    adjustments_ = adjustments;
    redraw();
}

PixelTool::Operation AdjustTool::operation() const
{
    return [adjustments = adjustments_](const QImage& image) { return ImageOps::adjust(image, adjustments); };
}

void AdjustTool::resetSettings()
{
    adjustments_ = {};
    for (QSlider* slider : sliders_) {
        const QSignalBlocker quiet(slider);
        slider->setValue(0);
    }
}
