#pragma once

#include <QJsonObject>

#include "data/Tables.h"

// A row of `sku`; a missing row gives this empty record.
struct SKU_i {
    qint64 ID{};
    qint64 PRODUCT_ID{};
    QString NAME{};
    QString SKU_CODE{};
    QString ATTRIBUTES{};
    double BUY_PRICE{};
    double SELL_PRICE{};
    double SELL_PRICE2{};
    QString INVOICE_INFO{};
    QString BAR_CODE{};
    QString ONLINE_INFO{};
    QString ONLINE_KEY_VALUE{};
    double MIN_INVENTORY{};
    double MIN_EXPIRE{};
    qint64 TYPE{};
    QString FORMULA{};
    qint64 IS_ONLINE{};
    double ONLINE_OFF{};
    QString INFO{};
    qint64 UPDATE_TIME_MILLI{};
    qint64 REMOVE{};
};

// One attribute choice of a SKU: the attribute and its chosen value (0 = none).
struct SKU_Choice {
    qint64 a{};
    qint64 b{};
    bool operator==(const SKU_Choice&) const = default;

    // The stored object {a, b}.
    QJsonObject toMap() const;
    // A missing member reads 0.
    static SKU_Choice fromJson(const QJsonObject& object);
    // The `attributes` text: a compact array of {"a":…,"b":…} in list order.
    static QString encode(const QList<SKU_Choice>& choices);
    // Any stored form of that text (SKU::readAttributes).
    static QList<SKU_Choice> decode(const QString& text);
};
// The name the SKU pages give a choice.
using AttributeStruct = SKU_Choice;

// One value label of a SKU: the value's name, and its colour code for the colour attribute.
struct SKU_Label {
    qint64 valueId{};
    QString name{};
    QString colorCode{};
    bool operator==(const SKU_Label&) const = default;
};

// Table `sku`: the variants of advanced products.
class SKU : public Tables {
public:
    static inline const QString TABLE = QStringLiteral("sku");
    static inline const QString ID = QStringLiteral("sku_id");
    static inline const QString PRODUCT_ID = QStringLiteral("product_id");
    static inline const QString NAME = QStringLiteral("name");
    static inline const QString TYPE = QStringLiteral("type");
    static inline const QString FORMULA = QStringLiteral("formula");
    static inline const QString SKU_CODE = QStringLiteral("sku_code");
    static inline const QString ATTRIBUTES = QStringLiteral("attributes");
    static inline const QString BUY_PRICE = QStringLiteral("buy_price");
    static inline const QString SELL_PRICE = QStringLiteral("sell_price");
    static inline const QString SELL_PRICE2 = QStringLiteral("sell_price2");
    static inline const QString INVOICE_INFO = QStringLiteral("invoice_info");
    static inline const QString BAR_CODE = QStringLiteral("bar_code");
    static inline const QString MIN_EXPIRE = QStringLiteral("min_expire");
    static inline const QString MIN_INVENTORY = QStringLiteral("min_inventory");
    static inline const QString WEIGHT = QStringLiteral("weight");
    static inline const QString HEIGHT = QStringLiteral("height");
    static inline const QString WIDTH = QStringLiteral("width");
    static inline const QString LENGTH = QStringLiteral("length");
    static inline const QString IS_ONLINE = QStringLiteral("is_online");
    static inline const QString ONLINE_OFF = QStringLiteral("online_off");
    static inline const QString ONLINE_INFO = QStringLiteral("online_info");
    static inline const QString ONLINE_KEY_VALUE = QStringLiteral("online_key_value");
    static inline const QString ARCHIVE = QStringLiteral("archive");
    static inline const QString preImageName = QStringLiteral("sku_");

    // The table described once: columns, types and the members of SKU_i they fill.
    static const ColumnList<SKU_i>& columns();
    QList<Colume> first_columes() const override;

    // Removed rows are found too; no row gives the empty record.
    static SKU_i getInstance(qint64 id);
    // The live SKUs of a product, in the order they were made.
    static QList<SKU_i> ofProduct(qint64 productId);
    static inline const ColumnValue<QString> getName{TABLE, NAME};
    static inline const ColumnValue<qint64> getProuctId{TABLE, PRODUCT_ID};
    static inline const ColumnValue<QString> getInsertUserName{TABLE, INSERT_BY_USER};

    // The price columns a caller may name.
    static const QStringList& priceColumes();
    // 0 for a missing row or a column outside the price columns.
    static double getPrice(qint64 id, const QString& column);
    // A user change: the row goes unsent and a sync run starts. Refuses other columns.
    static bool updatePrice(qint64 id, const QString& column, double price);
    static bool remove(qint64 id);
    // Opens the SKU's page (a page of the pages layer); nothing while there is none.
    static void view(qint64 id);

    // Whether another live SKU carries the code (id 0: any live SKU). An empty code is
    // no code and never taken.
    static bool isSKUExistByCode(const QString& code, qint64 id);
    // Whether another live SKU of the same product carries exactly this name.
    static bool isSkuExistByName(const QString& name, qint64 productId, qint64 id);

    // The choices of an `attributes` text in any of its stored forms, in stored order;
    // nothing for an empty or unreadable text.
    static QList<SKU_Choice> readAttributes(const QString& text);
    // The labels a SKU shows: one per chosen value whose attribute the product still
    // lists, coloured only for the colour attribute 1.
    static QList<SKU_Label> getAttributeLabels(qint64 id);
    // Those labels as small chips in one wrapping row, each value of the colour attribute on its colour.
    static QWidget* getAttributesAsWidget(qint64 id);

    // Start-up rewrite of the long keys "attribute_id"/"value_id" to "a"/"b" in the
    // live SKUs; rewritten rows go unsent as user changes.
    static void fixMinifyError();
};
