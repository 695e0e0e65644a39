#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// One line of a trade document while it is edited, and one ingredient of a production
// formula. A new record takes the default store; every other field starts empty or 0.
// The production form is the stored text of a formula (`formula` of `product` and
// `sku`): a compact JSON array of nine-member objects in a fixed member order.
struct ListStruct {
    QString selectedPriceColumName{};
    qint64 invoice_row_id{};
    qint64 product_id{};
    qint64 sku_id{};
    qint64 store_id{};
    QString name{};
    double tax{};
    double fee{};   // -1 in a formula: the ingredient's price when the formula is used
    double count{};
    bool haveSubProduct{};
    bool isSub{};
    double off{};
    double off_percent{};
    QString invoice_info{};
    QString unit{};
    QString sub_unit{};
    QString expire_date{};
    qint64 expire_date_type{};
    qint64 inout_id{};
    bool is_remove{};
    qint64 service_id{};
    double service_fix_price{};
    qint64 invoice_cost_id{};
    QString formula{};
    qint64 back_attach_id{};
    bool is_edited{};

    // A new line in the default store (Store::defStore, read once per record).
    ListStruct();
    // The defaults without reading the store: what the stored forms start from.
    static ListStruct blank();

    // The production form of one ingredient and of a list; nullopt when a real is not
    // finite (it has no text in the form).
    static std::optional<QString> toJson4Fendrel(const ListStruct& row);
    static std::optional<QString> encode4Production(const QList<ListStruct>& rows);
    // The ingredients of a production text; the empty text is the empty list. nullopt,
    // with the reason in `error`, for a text that is not such an array: no partial list.
    static std::optional<QList<ListStruct>> decode4Production(const QString& text, QString* error = nullptr);
    static std::optional<ListStruct> fromJson4Production(const QJsonObject& object, QString* error = nullptr);

private:
    struct Blank {};
    explicit ListStruct(Blank) {}
};
