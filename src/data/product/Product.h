#pragma once

#include <QList>
#include <QStringList>

#include <limits>

#include "data/Tables.h"
#include "data/product/Inventory.h"
#include "data/product/InOut.h"
#include "core/KeyValue.h"

class QWidget;

// One `product` row. The stock, score, SKU-name and expiry fields are not stored:
// the product list fills them. A missing row gives this empty record.
struct Product_i {
    qint64 ID{};
    QString PRODUCT_CODE{};
    QString BAR_CODE{};
    QString NAME{};
    int TYPE{};
    bool IS_ADVANCED_PRODUCT{};
    qint64 MAIN_GROUP{};
    qint64 SUB_GROUP{};
    QList<qint64> TAGS;
    QString VARIABLES{};
    QString UNIT{};
    QString UNIT_SUB{};
    double BUY_PRICE{};
    double ZARIB{};
    double TAX{};
    double SELL_PRICE{};
    double SELL_PRICE2{};
    double BUY_PRICE_SUB{};
    double SELL_PRICE_SUB{};
    double SELL_PRICE_SUB2{};
    double MIN_EXPIRE{};
    double MIN_INVENTORY{};
    QString INVOICE_INFO{};
    int IS_ONLINE{};
    double ONLINE_OFF{};
    double WEIGHT{};
    double WIDTH{};
    double HEIGHT{};
    double LENGTH{};
    QString ONLINE_INFO{};
    QString FORMULA{};
    QString ONLINE_KEY_VALUE{};
    double INVENTORY{};
    double SUB_INVENTORY{};
    double TOTAL_INVENTORY{};
    int SCORE{};
    QString SKU_NAMES{};
    qint64 EXPIRE_DATE_KEY = std::numeric_limits<qint64>::max();
    QString EXPIRE_TEXT{};
    QString INFO{};
    qint64 UPDATE_TIME_MILLI{};
    QString INSERT_BY_USER{};
    int REMOVE{};
};

// Price ranges of an advanced product's live SKUs; a minimum counts positive prices only.
struct Prices {
    double min_buy_price{};
    double max_buy_price{};
    double min_sell_price{};
    double max_sell_price{};
    double min_sell_price2{};
    double max_sell_price2{};
};

struct ProductCodeOptions {
    // The SKU being edited: its own code is not a duplicate of itself.
    qint64 sku_id{};
};

// Table `product`: the products the business buys, makes, stores or sells.
class Product : public Tables {
public:
    static inline const QString TABLE = QStringLiteral("product");
    static inline const QString ID = QStringLiteral("product_id");
    static inline const QString PRODUCT_CODE = QStringLiteral("product_code");
    static inline const QString IS_ADVANCED_PRODUCT = QStringLiteral("is_advanced_product");
    static inline const QString NAME = QStringLiteral("name");
    static inline const QString TYPE = QStringLiteral("type");
    static inline const QString FORMULA = QStringLiteral("formula");
    static inline const QString MAIN_GROUP = QStringLiteral("main_group");
    static inline const QString SUB_GROUP = QStringLiteral("sub_group");
    static inline const QString TAGS = QStringLiteral("tags");
    static inline const QString UNIT = QStringLiteral("unit");
    static inline const QString UNIT_SUB = QStringLiteral("unit_sub");
    static inline const QString BUY_PRICE = QStringLiteral("buy_price");
    static inline const QString SELL_PRICE = QStringLiteral("sell_price");
    static inline const QString SELL_PRICE2 = QStringLiteral("sell_price2");
    static inline const QString BUY_PRICE_SUB = QStringLiteral("buy_price_sub");
    static inline const QString SELL_PRICE_SUB = QStringLiteral("sell_price_sub");
    static inline const QString SELL_PRICE_SUB2 = QStringLiteral("sell_price_sub2");
    static inline const QString ZARIB = QStringLiteral("zarib");
    static inline const QString INVOICE_INFO = QStringLiteral("invoice_info");
    static inline const QString VARIABLES = QStringLiteral("variables");
    static inline const QString BAR_CODE = QStringLiteral("bar_code");
    static inline const QString MIN_EXPIRE = QStringLiteral("min_expire");
    static inline const QString MIN_INVENTORY = QStringLiteral("min_inventory");
    static inline const QString TAX = QStringLiteral("tax");
    static inline const QString WEIGHT = QStringLiteral("weight");
    static inline const QString HEIGHT = QStringLiteral("height");
    static inline const QString WIDTH = QStringLiteral("width");
    static inline const QString LENGTH = QStringLiteral("length");
    static inline const QString ARCHIVE = QStringLiteral("archive");
    static inline const QString ONLINE_OFF = QStringLiteral("online_off");
    static inline const QString IS_ONLINE = QStringLiteral("is_online");
    static inline const QString ONLINE_INFO = QStringLiteral("online_info");
    static inline const QString ONLINE_KEY_VALUE = QStringLiteral("online_key_value");
    static inline const QString VIEW = QStringLiteral("view");
    static inline const QString preImageName = QStringLiteral("product_");

    // The table described once: columns, types and the members of Product_i they fill.
    static const ColumnList<Product_i>& columns();
    QList<Colume> first_columes() const override;

    // The price columns a caller may name.
    static const QStringList& priceColumes();

    // Removed rows are found too.
    static Product_i getInstance(qint64 id);
    static inline const ColumnValue<QString> getName{TABLE, NAME};
    // The caller's default when there is no row or the unit is empty.
    static QString getUnit(qint64 id, const QString& defaultUnit);
    static QString getSubUnit(qint64 id, const QString& defaultUnit);
    static inline const ColumnValue<double> getZarib{TABLE, ZARIB};
    // 0 for a column outside priceColumes().
    static double getPrice(qint64 id, const QString& column);
    static inline const ColumnValue<double> getTax{TABLE, TAX};
    static inline const ColumnValue<QString> getVariables{TABLE, VARIABLES};
    static inline const ColumnValue<QString> getInsertUserName{TABLE, INSERT_BY_USER};
    static bool isAdvanced(qint64 id);
    static bool isExist(qint64 id);
    // Every live product, simple and advanced.
    static QList<qint64> products();

    // Product keys: "product" or "sku" followed by the record identifier.
    static QString productKey(qint64 id);
    static QString skuKey(qint64 id);
    static bool isSkuKey(const QString& key);
    static qint64 keyId(const QString& key);
    // Keys of every live simple product, then of every live SKU.
    static QStringList product_and_sku();

    // Duplicate checks for the editors' warnings; live rows only, exact comparison.
    static bool isProductExistByName(const QString& name, qint64 productId);
    // A product other than `id`, or a SKU other than `id` and options.sku_id.
    static bool isProductExistByCode(const QString& code, qint64 id, const ProductCodeOptions& options = {});
    static bool isProductExistByBarCode(const QString& barcode, qint64 productId, qint64 skuId);
    // 13 random digits, never starting with 0, that no live product or SKU carries.
    static QString generateBarcodeNumber();

    // A user change; a column outside priceColumes() is refused. False when nothing was written.
    static bool updatePrice(qint64 id, const QString& column, double value);
    // Counts a view without touching the change time or sync state; false when it could
    // not be written.
    static bool plusView(qint64 id);
    // Soft-deletes the product, and the SKUs of an advanced one, together; false when
    // nothing was written.
    static bool remove(qint64 id);
    // Opens the product's page (a page of the pages layer); nothing while there is none.
    static void view(qint64 id);
    // The product's production formula as a read-only table, one line per ingredient; a
    // price of -1 shows the ingredient's current price.
    static QWidget* getFormulaAsWidget(qint64 id);
    // The ingredient lines of one production entry (its header's in_out identifier).
    static QWidget* getFormulaAsWidgetForInOut(qint64 productionInOutId);

    // The feature list of the online shop, in stored order.
    static QList<KeyValue> convertStringToKeyValue(const QString& text);
    // A quantity in main and sub-units as whole main units and the sub-units left
    // over, both with the sign of the total; zarib 0 keeps the main quantity alone.
    static inventory_i calculateInventory(double main, double sub, double zarib);

    // ---- statistics over the SKUs and the live movements of the selected year ----
    static Prices getMinMaxBuyPrice(qint64 id);
    // Kind "sku": of that SKU; anything else: of the product and all its SKUs.
    // Returns to suppliers and transfers are left out.
    static double getProductAvarageSellPrice(qint64 id, const QString& kind);
    // Transfers are left out; customers' returns count.
    static double getProductAvarageBuyPrice(qint64 id, const QString& kind);
    // Unfinished movements with an expiry date: the date in EXPIRY_DATE (a Gregorian one
    // rewritten as yyyy/MM/dd), the stored text in INFO.
    static QList<InOut_i> getProductExpierArray();
    // Quantities in and out between two yyyyMMdd keys (both 0: the whole year), transfers left out.
    static inventory_i getProductInputOutputByLongDate(qint64 id, qint64 from, qint64 to);
};
