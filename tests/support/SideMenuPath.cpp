#include "support/SideMenuPath.h"

#include <QTest>
#include <QAbstractButton>

#include "app/ActivityMain.h"
#include "app/AppDrawer.h"
#include "data/sync/Sync.h"
#include "kit/MyNavi.h"
#include "support/DialogHelpers.h"
#include "support/TestWindow.h"

ActivityMain* SideMenuPath::openMain(TestWindow& window)
{
    const int syncs = Sync::startCount();
    auto* main = new ActivityMain(0);
    window.navi()->push(main);
    TestWindow::settle();
    // The dashboard asks for a sync once its figures are drawn, which on a busy machine can
    // take more than a second; the user goes on once that run is over.
    if (QTest::qWaitFor([syncs] { return Sync::startCount() > syncs; }, 10000))
        (void)QTest::qWaitFor([] { return Sync::endCount() == Sync::startCount(); }, 20000);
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
