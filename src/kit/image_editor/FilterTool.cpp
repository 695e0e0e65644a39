/*
 * Offers the filters of ImageOps as buttons; a click stores the name and redraws with the
 * operation built from it.
 */
#include "kit/image_editor/FilterTool.h"

#include <QHBoxLayout>

#include "kit/MyBtn.h"
#include "kit/image_editor/ImageOps.h"

QWidget* FilterTool::makePanel()
{
    auto* names = new QWidget;
    auto* row = new QHBoxLayout(names);
    row->setContentsMargins(0, 0, 0, 0);
    for (const QString& name : ImageOps::filterNames())
        row->addWidget(barButton(name, [this, name] { setFilter(name); }, QStringLiteral("filter_") + name));
    row->addStretch(1);
    return framed(names);
}

void FilterTool::setFilter(const QString& name)
{
    filter_ = name;
    redraw();
}

PixelTool::Operation FilterTool::operation() const
{
    // Captures a copy of the name, so an operation already handed out keeps its filter when
    // another is chosen.
    return [name = filter_](const QImage& image) { return ImageOps::filter(image, name); };
}

void FilterTool::resetSettings()
{
    filter_ = ImageOps::filterNames().first();
}
