#pragma once

#include <QIcon>
#include <QString>

#include <functional>

#include "kit/NaviPages.h"

class QWidget;

// The pages behind the main page's five tabs, kept in the tab roles of MyNavi::knownPages();
// a tab without one shows an empty page frame with the tab's title and the side menu.
class MainTabs {
public:
    static constexpr int count = NaviPages::tabCount;
    using enum NaviPages::Tab;

    using Factory = NaviPages::TabPage;

    static void setPage(int index, Factory factory);
    static bool hasPage(int index);
    // A new page for the tab; nullptr for an index outside 0..4.
    static QWidget* createPage(int index, const MainTabContext& context);

    static QString label(int index);
    static QIcon icon(int index, bool selected, const QColor& color);
};
