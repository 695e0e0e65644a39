/*
 * Maps the three stored state numbers to fixed Persian words for display, so 1 reads as waiting.
 */
#include "data/money/ChequeState.h"

#include "data/money/Cheque.h"

QString ChequeState::text(qint64 isPassed)
{
    switch (isPassed) {
    case Cheque::WAITING:
        return QStringLiteral("در انتظار");
    case Cheque::PASSED:
        return QStringLiteral("پاس شده");
    case Cheque::NOT_PASSED:
        return QStringLiteral("پاس نشده");
    default:
        return {};
    }
}
