#pragma once

#include <QHash>
#include <QString>

#include "data/person/PersonListQuery.h"
#include "data/person/PersonGroup.h"
#include "kit/NaviPages.h"
#include "kit/list/RowsPage.h"

// The persons tab of the main page: every live person with the balance, a count and a
// total, ten sorts, the search, the group filter, the add button and, for administrators
// on a wide window, the business's newest documents beside the list.
class ActivityListPerson : public RowsPage<PersonListRow> {
    Q_OBJECT
public:
    static inline const QString kClassName = QStringLiteral("ActivityListPerson");
    static constexpr int kPanelFrom = 700;

    explicit ActivityListPerson(const MainTabContext& context, QWidget* parent = nullptr);

    // The group filter, kept for the program's run (PersonGroup::personListFilter).
    static QList<qint64>& selected_tags();

    void filter();
    int getLastSort() const;
    void setLastSort(int sort);
    void openSortSheet();

    bool hasSidePanel() const { return panelShown_; }
    using Activity::loading;

protected:
    bool denied() const override;
    QWidget* deniedView() const override;
    void load() override;
    QList<QWidget*> header() override;
    QWidget* side() override;
    QWidget* buildRow(const PersonListRow& person) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* summary();
    QWidget* filterBar();
    void openSideMenu();
    void openPerson(const PersonListRow& person);
    void openMenu(const PersonListRow& person);
    // The selection page on the person groups; the chosen ones replace the filter.
    void pickGroups();
    void addGroup(qint64 group);
    void removeGroup(qint64 group);
    void dropPerson(qint64 id);
    void addPerson();
    bool wantsPanel() const;

    MainTabContext context_;
    QHash<qint64, PersonGroup_i> groups_;
    bool panelShown_ = false;
};
