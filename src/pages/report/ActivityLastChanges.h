#pragma once

#include <QTimer>

#include "data/report/ChangeLog.h"
#include "kit/list/RowsPage.h"

// "لیست آخرین تغییرات": what was added, edited and removed in the account, newest first,
// by every user or by one staff member (inserted or last changed by them); administrators
// only. The search and the change-kind boxes filter what was read; the section boxes read
// again. A row opens its record's page. Read on a worker, again after commits to the
// tables it reads (also those made from a record's page).
class ActivityLastChanges : public RowsPage<ChangeRow> {
    Q_OBJECT
public:
    // `userName` empty: the changes of every user.
    explicit ActivityLastChanges(const QString& userName = {}, QWidget* parent = nullptr);

    using Activity::loading;
    const ChangeTexts& texts() const { return texts_; }

    void applyChk();
    // Opens the page of the row's record.
    static void handelClick(const ChangeRow& row);

protected:
    bool denied() const override;
    void load() override;
    QList<QWidget*> header() override;
    QWidget* buildRow(const ChangeRow& row) override;

private:
    QWidget* kindBoxes();
    QWidget* sectionBoxes();

    QString userName_;
    QString currency_;
    ChangeLog::Kinds kinds_;
    ChangeLog::Sections sections_;
    // Those of the rows the model holds, replaced with them at each read.
    ChangeTexts texts_;
    // The search runs once typing pauses.
    QTimer searchPause_;
};
