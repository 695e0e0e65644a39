#pragma once

#include "db/Tables.h"

// Table `product_category`: product groups, sub-groups and tags.
class ProductCategory : public Tables {
public:
    static inline const QString TABLE = QStringLiteral("product_category");
    static inline const QString ID = QStringLiteral("product_category_id");
    static inline const QString NAME = QStringLiteral("name");
    static inline const QString EMOJI = QStringLiteral("emoji");
    static inline const QString TYPE = QStringLiteral("type");
    static inline const QString PARENT = QStringLiteral("parent");
    static inline const QString preImageName = QStringLiteral("product_category_");

    // Row kinds in `type`.
    static constexpr qint64 GROUP = 1;
    static constexpr qint64 SUB_GROUP = 2;
    static constexpr qint64 TAG = 3;

    QList<Colume> first_columes() const override;

    // Lookups by identifier, removed rows included; "" or 0 when there is no row.
    static QString getName(qint64 id);
    static QString getEmoji(qint64 id);
    static qint64 getType(qint64 id);

    // "group / sub-group" for an edit field; without a sub-group the group name and two blanks.
    static QString getProductGroup(qint64 groupId, qint64 subGroupId);
    // A product's group, with " / " and its sub-group when it has one; "" without a group.
    static QString getGroupLongName(qint64 productId);

    // A user change; a group takes its sub-groups with it.
    static bool remove(qint64 id);
};
