#pragma once

#include <QStringList>

#include "data/Tables.h"

struct Year_i {
    qint64 ID{};
    QString NAME{};
    QString INFO{};
    QString DATE_TIME{};
};

// Table `year`: the account's fiscal years, numbered 0, 1, 2 and on.
class Year : public Tables {
public:
    static inline const QString TABLE = QStringLiteral("year");
    static inline const QString ID = QStringLiteral("year_id");
    static inline const QString NAME = QStringLiteral("name");
    static inline const QString preImageName = QStringLiteral("year_");

    // The table described once: columns, types and the members of Year_i they fill.
    static const ColumnList<Year_i>& columns();
    QList<Colume> first_columes() const override;

    // The tables whose rows carry the fiscal year, in upload order.
    static QStringList tabelsByYear();

    // Removed rows are found too; no row gives the empty record.
    static Year_i getInstance(qint64 id);
    // The live years in the order they were added.
    static QList<Year_i> liveYears();
    static inline const ColumnValue<QString> getName{TABLE, NAME};
    // Name of the selected year's live row, else "دوره مالی اول".
    static QString getCurrentYearName();
    // Highest live year; seeds year 0 first when there is none.
    static qint64 getLastYearId();
    // Makes sure exactly one live row has year 0.
    static void addFirstYear();
};
