#pragma once

#include "db/Tables.h"

// Table `cost_group`: groups of costs.
class Cost_Group : public Tables {
public:
    static inline const QString TABLE = QStringLiteral("cost_group");
    static inline const QString ID = QStringLiteral("cost_group_id");
    static inline const QString NAME = QStringLiteral("name");
    static inline const QString preImageName = QStringLiteral("cost_group_");

    QList<Colume> first_columes() const override;
};
