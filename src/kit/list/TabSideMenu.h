#pragma once

class Activity;
struct MainTabContext;

// The side menu opened from a tab page's bar. When the theme or the account changed there,
// the page reads again, on a connection that opens the account's file at its first read,
// and the main page redraws its tab bar.
class TabSideMenu {
public:
    static void open(Activity* page, const MainTabContext& context);
};
