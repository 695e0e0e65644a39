#pragma once

#include <QString>

class ActivityMain;
class AppDrawer;
class QWidget;
class TestWindow;

// The user's way to the side menu and its pages: the main page on its first tab, the menu
// button of the tab's bar, then an entry of the menu.
class SideMenuPath {
public:
    static ActivityMain* openMain(TestWindow& window);
    // The side menu of the main page's tab; nullptr when none opened.
    static AppDrawer* openMenu(ActivityMain* main);
    // The page an entry of the menu opened (the top of the stack).
    static QWidget* openEntry(TestWindow& window, const QString& entry);
};
