#pragma once

#include <QList>
#include <QString>

#include <functional>

#include "kit/Activity.h"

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

protected:
    // Counts on a worker.
    void load() override;
    QWidget* frame() override;

private:
    QList<qint64> counts_;
    // The end of the pull under way, called once its counts show.
    std::function<void()> pulled_;
    RefreshArea* scroll_;
};
