#pragma once

#include <QList>
#include <QString>

#include <memory>

#include "data/money/FinanceCells.h"
#include "data/money/FinanceList.h"

// What a load of the finance tab needs from the UI thread, read there before the worker runs.
struct FinanceLoad {
    int right = 0;         // the segment's right: 1 reads only the user's own rows
    QString user;          // the logged-in user name
    QString business;      // the name of the business, the party -1
    int year = 0;          // the selected fiscal year (costs and cheques)
};

// One read of a segment: its rows and the texts they are drawn and searched from.
struct FinanceRead {
    QList<FinanceRow> rows;
    std::shared_ptr<const FinanceCells> cells = std::make_shared<FinanceCells>();
};

// The live rows of one finance segment in one read each, the newest inserted first: the
// selected year's costs and cheques (a cheque's parties named from one read of the persons), every
// year's cash funds or bank accounts with their balances, the flagged ones brought up to
// date first. A right of 0 reads nothing.
class FinanceQuery {
public:
    static FinanceRead load(FinanceSegment segment, const FinanceLoad& load);
};
