#pragma once

#include <QList>
#include <QString>

#include "kit/Activity.h"

class QVBoxLayout;
class RefreshArea;

// How many records of each kind the account's database holds, over all fiscal years, and
// how many rows the server has not received yet. Counted on a worker when the page opens
// and again when it is pulled down.
class ActivityDbTablesInfo : public Activity {
    Q_OBJECT
public:
    static constexpr int rowCount = 22;

    explicit ActivityDbTablesInfo(QWidget* parent = nullptr);

    static QStringList labels();
    // The counts, in the order of labels(); on the calling thread's connection.
    static QList<qint64> counts();

    const QList<qint64>& shown() const { return counts_; }
    RefreshArea* refreshArea() const { return scroll_; }

private:
    // Counts again on a worker; `done` runs once they are shown.
    void recount(std::function<void()> done = {});
    void draw();

    QList<qint64> counts_;
    RefreshArea* scroll_;
    QVBoxLayout* rows_;
};
