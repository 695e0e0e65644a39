#pragma once

#include <QList>
#include <QPointer>

#include <optional>

#include "kit/Activity.h"

class QColor;
class QToolButton;

// The home page: the page of the chosen tab above a bar of five tabs. Leaving it takes
// two back requests within two seconds.
class ActivityMain : public Activity {
    Q_OBJECT
public:
    static constexpr qint64 kExitWindowMs = 2000;

    explicit ActivityMain(int tab = 0, QWidget* parent = nullptr);

    int currentTab() const { return currentTab_; }
    QWidget* tabPage() const { return page_; }
    QToolButton* tabButton(int index) const;

    // A tap on a tab: another tab gets a fresh page; the current one only redraws.
    void selectTab(int index);
    // The back control or the platform's back action.
    void backRequest();
    bool exitAllowed() const;

    // The colour of a tab's label and icon on the bar.
    static QColor tabColor(bool selected);

protected:
    // The tab's page over the tab bar, both kept through the drawings.
    QWidget* frame() override;
    // Arrow keys move along the bar and switch; Enter and Space pick the focused tab.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showTabPage();
    void paintTabs();

    int currentTab_ = 0;
    QPointer<QWidget> page_;
    QWidget* pageArea_;  // holds the tab's page
    QWidget* bar_;
    QList<QToolButton*> tabs_;
    std::optional<qint64> lastRefusedBack_;
};
