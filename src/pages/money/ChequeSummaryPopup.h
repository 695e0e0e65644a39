#pragma once

#include <QString>

#include "data/money/FinanceList.h"

class QWidget;

// The dialog of the finance tab's "مشاهده مجموع": the shown cheques, received and paid,
// summed and counted by state.
class ChequeSummaryPopup {
public:
    // The dialog's content, for show() and for a look in tests.
    static QWidget* content(const ChequeSummary& summary, const QString& currency);
    static void show(const ChequeSummary& summary, const QString& currency);
};
