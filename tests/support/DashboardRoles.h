#pragma once

#include <QStringList>

#include <functional>

#include "kit/NaviPages.h"

// Stand-ins for every page and menu the dashboard opens. Each records what it was opened
// with ("buy_sell 0 -1", "lists sells", "digit_to_word" …) and shows an empty page frame
// titled with that record.
class DashboardRoles {
public:
    QStringList opened;
    std::function<void()> sideMenuChanged;   // the side menu's callback, once it was opened
    SelectPageArgs picker;                   // what the last selection page was opened with

    void fill();
    // Empties every role the dashboard reads; the next TestWindow fills the app's own again.
    static void clear();

private:
    QWidget* record(const QString& what);
    std::function<QWidget*()> page(const QString& name);
};
