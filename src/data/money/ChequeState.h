#pragma once

#include <QString>

// The words for a cheque's `is_passed` state on printed invoices and in reports; an
// unknown state has none.
class ChequeState {
public:
    static QString text(qint64 isPassed);
};
