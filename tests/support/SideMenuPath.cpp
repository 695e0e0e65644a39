#include "support/SideMenuPath.h"

#include <QTest>
#include <QAbstractButton>

#include "app/ActivityMain.h"
#include "app/AppDrawer.h"
#include "kit/MyNavi.h"
#include "support/DialogHelpers.h"
#include "support/TestWindow.h"

ActivityMain* SideMenuPath::openMain(TestWindow& window)
{
    auto* main = new ActivityMain(0);
    window.navi()->push(main);
    TestWindow::settle();
    return main;
}

AppDrawer* SideMenuPath::openMenu(ActivityMain* main)
{
    // The tab's bar, the search bar or the dashboard's own, names its menu button alike.
    QTest::mouseClick(main->tabPage()->findChild<QAbstractButton*>(QStringLiteral("appBarMenu")), Qt::LeftButton);
    TestWindow::settle();
    return qobject_cast<AppDrawer*>(DialogHelpers::openDialog());
}

QWidget* SideMenuPath::openEntry(TestWindow& window, const QString& entry)
{
    if (openMenu(openMain(window)) == nullptr || !DialogHelpers::press(entry))
        return nullptr;
    return window.navi()->currentPage();
}
