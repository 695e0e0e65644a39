#pragma once

#include <QColor>
#include <QIcon>
#include <QList>
#include <functional>
#include <optional>

#include "data/Tables.h"

// One `product_category` row: a group, a sub-group of `PARENT` or a tag. A missing row
// gives this empty record.
struct ProductCategory_i {
    qint64 ID{};
    QString NAME{};
    QString EMOJI{};
    qint64 TYPE{};
    qint64 PARENT{};
    QString INFO{};
    int REMOVE{};
};

// The filters every product list page shares for as long as the program runs.
struct ProductListFilter {
    qint64 group{};      // 0 = any group
    qint64 subGroup{};   // 0 = any sub-group
    std::optional<QList<qint64>> selected_tags{};  // products with at least one of them
    qint64 store{};      // 0 = every store; else the products with stock there
};

struct ProductTagsOptions {
    bool clickable{};                   // a tap lists the products with that tag
    bool showCloseIcon{};
    std::function<void(qint64)> onCloseTag{};  // receives the tag's identifier
};

struct ProductGroupOptions {
    std::optional<QColor> bg_color{};  // none: MyColors::bg_gray()
    bool group_clickable{};      // a tap on a name lists the products of that group
    QIcon icon{};                      // a small icon button at the start of the pill
    std::function<void()> onIconClick{};
};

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

    // The table described once: columns, types and the members of ProductCategory_i they fill.
    static const ColumnList<ProductCategory_i>& columns();
    QList<Colume> first_columes() const override;

    // Removed rows are found too.
    static ProductCategory_i getInstance(qint64 id);
    // The live rows of a kind, and the live sub-groups of a group, in the order they were made.
    static QList<ProductCategory_i> ofType(qint64 type);
    static QList<ProductCategory_i> subGroupsOf(qint64 group);
    // Whether a live row of that kind carries the identifier.
    static bool isLiveOfType(qint64 id, qint64 type);

    // Lookups by identifier, removed rows included; "" or 0 when there is no row.
    static inline const ColumnValue<QString> getName{TABLE, NAME};
    static inline const ColumnValue<QString> getEmoji{TABLE, EMOJI};
    static inline const ColumnValue<qint64> getType{TABLE, TYPE};

    // "group / sub-group" for an edit field; without a sub-group the group name and two blanks.
    static QString getProductGroup(qint64 groupId, qint64 subGroupId);
    // A product's group, with " / " and its sub-group when it has one; "" without a group.
    static QString getGroupLongName(qint64 productId);

    // A user change; a group takes its sub-groups with it.
    static bool remove(qint64 id);

    static ProductListFilter& productListFilter();
    // A product's tags as its `tags` column stores them: each identifier followed by "#"
    // ("3#7#"). Read back, every part that reads as a whole number above 0 counts, in order.
    static QString tagsText(const QList<qint64>& tags);
    static QList<qint64> tagsOf(const QString& text);

    // Controls of a product's classification; nullptr where there is nothing to show.
    // Chips of the tags, selected, in list order.
    static QWidget* getTagsWidget(const QList<qint64>& tags, const ProductTagsOptions& options = {});
    // A pill with the group name, a chevron and the sub-group name.
    static QWidget* getGroupWidget(qint64 groupId, qint64 subGroupId, const ProductGroupOptions& options = {});
    // The group pill above the tag chips, neither clickable; never nullptr.
    static QWidget* getGroupTagsWidget(qint64 groupId, qint64 subGroupId, const QList<qint64>& tags);
};
