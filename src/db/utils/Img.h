#pragma once

#include "db/Tables.h"

// Table `img`: when each record image was last fetched; local.
class Img : public Tables {
public:
    static inline const QString TABLE = QStringLiteral("img");
    static inline const QString NAME = QStringLiteral("name");
    static inline const QString UPDATED = QStringLiteral("updated");
    static inline const QString preImageName = QStringLiteral("img_");
    static inline const QString VARCHAR_TYPE = QStringLiteral("VARCHAR(30)");

    QList<Colume> first_columes() const override;
};
