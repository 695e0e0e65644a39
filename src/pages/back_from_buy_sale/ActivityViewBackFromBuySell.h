#pragma once

#include <QPointer>

#include <functional>

#include "kit/Activity.h"

class QVBoxLayout;
struct BackBuySell_i;

// Shows one saved return: its parties, date and texts, the table of its lines and the
// document panel. Each drawing recomputes the return's amount from its live lines.
class ActivityViewBackFromBuySell : public Activity {
    Q_OBJECT
public:
    explicit ActivityViewBackFromBuySell(qint64 backBuySellId, QWidget* parent = nullptr);

    void refresh();

    // The row menu of a return wherever returns are listed: edit (onRefresh once the edit
    // page closes) and removal under the edit right (onRemoved once removed).
    static void openBottomSheet(const BackBuySell_i& record, std::function<void()> onRefresh,
                                std::function<void()> onRemoved);

private:
    QWidget* content(const BackBuySell_i& record);
    void removeItem();

    const qint64 id_;
    QVBoxLayout* layout_;
    QPointer<QWidget> frame_;
};
