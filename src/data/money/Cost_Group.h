#pragma once

#include "data/Tables.h"

struct Cost_Group_i {
    qint64 ID{};
    QString NAME{};
    QString INFO{};
};

// Table `cost_group`: groups of costs.
class Cost_Group : public Tables {
public:
    static inline const QString TABLE = QStringLiteral("cost_group");
    static inline const QString ID = QStringLiteral("cost_group_id");
    static inline const QString NAME = QStringLiteral("name");
    static inline const QString preImageName = QStringLiteral("cost_group_");

    // The table described once: columns, types and the members of Cost_Group_i they fill.
    static const ColumnList<Cost_Group_i>& columns();
    QList<Colume> first_columes() const override;

    // The first row of the group, removed or not; no row gives the empty record.
    static Cost_Group_i getInstance(qint64 id);
    // Empty text for 0 (no group) and for a missing row; removed groups keep their name.
    static QString getName(qint64 id);
    // Soft-deletes the group; its costs keep their link to it.
    static void remove(qint64 id);
};
