#pragma once

#include <QIcon>
#include <QString>

#include <functional>

class MyListTile;
class QVBoxLayout;
class QWidget;

// The frame of the settings sections built here: one column of rows, right to left.
class SectionRows {
public:
    // The section's column; for a section of administrators, a user who is not one gets
    // the no-permission view instead and nullptr.
    static QVBoxLayout* column(QWidget* section, bool adminOnly);
    // A row that acts on the whole account: its title (markup allowed) over the account
    // it acts on, in small print.
    static MyListTile* accountTile(const QIcon& icon, const QString& title, std::function<void()> onTap);
};
