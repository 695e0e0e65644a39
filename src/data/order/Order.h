#pragma once

#include "data/Tables.h"

struct Order_i {
    qint64 ID{};
    qint64 PERSON_ID{};
    QString TITLE{};
    QString CONTENT{};
    QString DATE_TIME{};
    QString MOBILE{};
    QString NOTE{};
    QString ADDRESS{};
    QString INFO{};
};

// Table `orderr`: orders taken from customers.
class Order : public Tables {
public:
    static inline const QString TABLE = QStringLiteral("orderr");
    static inline const QString ID = QStringLiteral("orderr_id");
    static inline const QString PERSON_ID = QStringLiteral("person_id");
    static inline const QString TITLE = QStringLiteral("title");
    static inline const QString MOBILE = QStringLiteral("mobile");
    static inline const QString NOTE = QStringLiteral("note");
    static inline const QString CONTENT = QStringLiteral("content");
    static inline const QString ADDRESS = QStringLiteral("address");
    static inline const QString preImageName = QStringLiteral("orderr_");

    // The table described once: columns, types and the members of Order_i they fill.
    static const ColumnList<Order_i>& columns();
    QList<Colume> first_columes() const override;

    // Removed rows are found too; no row gives the empty record.
    static Order_i getInstance(qint64 id);
    static void remove(qint64 id);
};
