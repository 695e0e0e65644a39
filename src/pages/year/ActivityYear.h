#pragma once

#include <QList>

#include <optional>

#include "data/Year.h"
#include "kit/list/RowsPage.h"

// The fiscal years: the selected one above the list of the others (a tap opens a row's
// menu: switch to it, edit it), the closing of the selected year into a new one and the
// help on years. Administrators only. Everything is read again at each load.
class ActivityYear : public RowsPage<Year_i> {
    Q_OBJECT
public:
    explicit ActivityYear(QWidget* parent = nullptr);

    const QList<Year_i>& otherYears() const { return arrayAll(); }

protected:
    bool denied() const override;
    void load() override;
    // The selected year, the actions and the head of the others' columns.
    QList<QWidget*> header() override;
    // Without other years a line says so under their head, in place of the rows.
    bool isEmpty() const override { return false; }
    QWidget* rowsView() override;
    QWidget* buildRow(const Year_i& year) override;

private:
    QWidget* currentYear() const;
    void startClosing();
    void openYearMenu(const Year_i& year);
    void switchTo(qint64 year);

    std::optional<Year_i> current_;
};
