#pragma once

#include <QIcon>
#include <QString>

#include <functional>

class QWidget;

// What the main page hands the page of a tab.
struct MainTabContext {
    std::function<void()> redrawMain;  // redraws the main page (its tab bar)
};

// The pages behind the main page's five tabs. Each subsystem registers the page of its
// tab at start-up; a tab without one shows an empty page frame with the tab's title.
class MainTabs {
public:
    static constexpr int count = 5;
    enum Tab { Counter = 0, Persons = 1, Products = 2, Financial = 3, Reports = 4 };

    using Factory = std::function<QWidget*(const MainTabContext&)>;

    static void setPage(int index, Factory factory);
    static bool hasPage(int index);
    // A new page for the tab; nullptr for an index outside 0..4.
    static QWidget* createPage(int index, const MainTabContext& context);

    static QString label(int index);
    static QIcon icon(int index, bool selected, const QColor& color);
};
