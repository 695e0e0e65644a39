#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>

#include "data/person/Person.h"
#include "data/person/PersonGroup.h"
#include "kit/Activity.h"
#include "kit/NaviPages.h"

class MyAppBar;
class MyBtn;
class MyList;
class PageBody;
class PersonListModel;

// The persons tab of the main page: every live person with the balance, a count and a
// total, ten sorts, the search, the group filter, the add button and, for administrators
// on a wide window, the business's newest documents beside the list.
class ActivityListPerson : public Activity {
    Q_OBJECT
public:
    static inline const QString kClassName = QStringLiteral("ActivityListPerson");
    static constexpr int kPanelFrom = 700;
    // Pulls this soon after the last run asked for are the same gesture.
    static constexpr int kPullPauseMs = 1000;

    explicit ActivityListPerson(const MainTabContext& context, QWidget* parent = nullptr);

    // The group filter, kept for the program's run (PersonGroup::personListFilter).
    static QList<qint64>& selected_tags();

    void loadData();
    void filter();
    int getLastSort() const;
    void setLastSort(int sort);
    void openSortSheet();

    const QList<Person_i>& arrayAll() const { return all_; }
    const QList<Person_i>& arrayToShow() const { return shown_; }
    MyAppBar* appBar() const { return bar_; }
    MyList* list() const { return list_; }
    bool hasSidePanel() const { return panelShown_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void draw();
    QWidget* content();
    QWidget* summary();
    QWidget* filterBar();
    QWidget* row(int index);
    void openPerson(const Person_i& person);
    void openMenu(const Person_i& person);
    // The selection page on the person groups; the chosen ones replace the filter.
    void pickGroups();
    void addGroup(qint64 group);
    void removeGroup(qint64 group);
    void dropPerson(qint64 id);
    void addPerson();
    void startSync();
    bool wantsPanel() const;
    void placeAddButton();

    MainTabContext context_;
    QString search_;
    QList<Person_i> all_;
    QList<Person_i> shown_;
    QHash<qint64, PersonGroup_i> groups_;
    PersonListModel* model_;
    MyAppBar* bar_ = nullptr;
    MyList* list_ = nullptr;
    PageBody* body_ = nullptr;
    MyBtn* add_ = nullptr;
    QTimer reload_;
    bool panelShown_ = false;
    QElapsedTimer lastSync_;  // when the last run was asked for
};
