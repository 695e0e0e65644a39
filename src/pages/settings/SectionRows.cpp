/*
 * Lays out a settings section and builds its account rows. A null column means the section is
 * already filled with the no-permission view, so the caller must add nothing more.
 */
#include "pages/settings/SectionRows.h"

#include <QVBoxLayout>
#include <QWidget>

#include "core/Test.h"
#include "core/login/Login.h"
#include "data/Access.h"
#include "kit/MyListTile.h"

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

MyListTile* SectionRows::accountTile(const QIcon& icon, const QString& title, std::function<void()> onTap)
{
    // The name is read when the row is built and stays as it was then.
    const QString account = Test::small(QStringLiteral(" (حساب کاربری: ") + Login::getLoginUserName() + u')');
    return new MyListTile(icon, title, std::move(onTap), {.subtitle = account});
}
