#pragma once

#include <QList>
#include <QString>

// One discount code of the online shop as it travels to the server: the code and its
// percent, both as typed.
struct OffCode {
    QString code;
    QString percent;

    // {"code":…,"percent":…}, in that order.
    QString toJson() const;
    // The JSON array of the codes in order, written without blanks.
    static QString listJson(const QList<OffCode>& codes);
};
