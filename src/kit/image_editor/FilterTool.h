#pragma once

#include "kit/image_editor/PixelTool.h"

// One colour filter of a list, each shown by its name.
class FilterTool : public PixelTool {
    Q_OBJECT
public:
    using PixelTool::PixelTool;

    QString title() const override { return QStringLiteral("فیلتر"); }
    QString filter() const { return filter_; }
    void setFilter(const QString& name);

protected:
    QWidget* makePanel() override;
    Operation operation() const override;
    void resetSettings() override;

private:
    QString filter_;
};
