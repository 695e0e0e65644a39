#pragma once

#include <QString>

// A staff right judged on a row of a table other than the one the right names (a person
// group under the person rights, an unsaved payment line under the payment rights): the
// own-rows level allows only rows that the staff member inserted.
class RowRight {
public:
    static bool denied(const QString& right, const QString& table, qint64 id);
};
