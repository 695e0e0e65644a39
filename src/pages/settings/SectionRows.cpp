#include "pages/settings/SectionRows.h"

#include <QVBoxLayout>
#include <QWidget>

#include "data/Access.h"

QVBoxLayout* SectionRows::column(QWidget* section, bool adminOnly)
{
    section->setLayoutDirection(Qt::RightToLeft);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!adminOnly || Access::isAdmin())
        return column;
    column->addWidget(Access::noPermissionUiSmall());
    return nullptr;
}
