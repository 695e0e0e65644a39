#pragma once

#include <QList>
#include <QPointer>

#include "data/Year.h"
#include "kit/Activity.h"
#include "kit/table/MyTable.h"

class QVBoxLayout;

// The fiscal years: the selected one, the others (a tap opens a row's menu: switch to it,
// edit it), the closing of the selected year into a new one and the help on years.
// Administrators only. Everything is read again at each build.
class ActivityYear : public Activity {
    Q_OBJECT
public:
    explicit ActivityYear(QWidget* parent = nullptr);

    void onResume() override;

    const QList<Year_i>& otherYears() const { return years_; }
    // The table of the other years; nullptr when there are none.
    MyTable* othersTable() const { return others_; }

private:
    void build();
    QList<QWidget*> content();
    QWidget* otherYearsView();
    void startClosing();
    void openYearMenu(const Year_i& year);
    void switchTo(qint64 year);

    QList<Year_i> years_;
    QVBoxLayout* layout_;
    QPointer<QWidget> frame_;
    QPointer<MyTable> others_;
};
