#include "data/product/SKU.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/product/Product.h"
#include "data/product/SKU_Value.h"
#include "core/Test.h"

namespace {

// The colour attribute: only its values are drawn in their own colour on SKU labels.
constexpr qint64 kColorAttribute = 1;

qint64 intOf(const QJsonValue& value)
{
    return Test::tInt(value.toVariant().toString());
}

} // namespace

QJsonObject SKU_Choice::toMap() const
{
    return {{QStringLiteral("a"), a}, {QStringLiteral("b"), b}};
}

SKU_Choice SKU_Choice::fromJson(const QJsonObject& object)
{
    return {.a = intOf(object.value(QStringLiteral("a"))), .b = intOf(object.value(QStringLiteral("b")))};
}

QString SKU_Choice::encode(const QList<SKU_Choice>& choices)
{
    QJsonArray array;
    for (const SKU_Choice& choice : choices)
        array.append(choice.toMap());
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QList<SKU_Choice> SKU_Choice::decode(const QString& text)
{
    return SKU::readAttributes(text);
}

QList<Colume> SKU::first_columes() const
{
    return head(TABLE) + QList<Colume>{
        {PRODUCT_ID, INT_TYPE},
        {NAME, TEXT_TYPE},
        {TYPE, INT_ZERO_TYPE},
        {FORMULA, TEXT_TYPE},
        {SKU_CODE, TEXT_TYPE},
        {ATTRIBUTES, TEXT_TYPE},
        {BUY_PRICE, TEXT_TYPE},
        {SELL_PRICE, TEXT_TYPE},
        {SELL_PRICE2, TEXT_TYPE},
        {INVOICE_INFO, TEXT_TYPE},
        {BAR_CODE, TEXT_TYPE},
        {MIN_EXPIRE, TEXT_TYPE},
        {MIN_INVENTORY, TEXT_TYPE},
        {WEIGHT, TEXT_TYPE},
        {HEIGHT, TEXT_TYPE},
        {WIDTH, TEXT_TYPE},
        {LENGTH, TEXT_TYPE},
        {IS_ONLINE, TEXT_TYPE},
        {ONLINE_OFF, TEXT_TYPE},
        {ONLINE_INFO, TEXT_TYPE},
        {ONLINE_KEY_VALUE, TEXT_TYPE},
        {ARCHIVE, INT_ZERO_TYPE},
    } + tail({});
}

SKU_i SKU::getInstance(qint64 id)
{
    return recordById<SKU_i>(TABLE, id, [](const QVariantMap& row) -> SKU_i {
        const auto text = [&](const QString& column) { return Test::tString(row, column); };
        const auto integer = [&](const QString& column) { return Test::tInt(text(column)); };
        const auto number = [&](const QString& column) { return Test::tDouble(text(column)); };
        return {
            .ID = integer(ID),
            .PRODUCT_ID = integer(PRODUCT_ID),
            .NAME = text(NAME),
            .SKU_CODE = text(SKU_CODE),
            .ATTRIBUTES = text(ATTRIBUTES),
            .BUY_PRICE = number(BUY_PRICE),
            .SELL_PRICE = number(SELL_PRICE),
            .SELL_PRICE2 = number(SELL_PRICE2),
            .INVOICE_INFO = text(INVOICE_INFO),
            .BAR_CODE = text(BAR_CODE),
            .ONLINE_INFO = text(ONLINE_INFO),
            .ONLINE_KEY_VALUE = text(ONLINE_KEY_VALUE),
            .MIN_INVENTORY = number(MIN_INVENTORY),
            .MIN_EXPIRE = number(MIN_EXPIRE),
            .TYPE = integer(TYPE),
            .FORMULA = text(FORMULA),
            .IS_ONLINE = integer(IS_ONLINE),
            .ONLINE_OFF = number(ONLINE_OFF),
            .INFO = text(INFO),
            .UPDATE_TIME_MILLI = integer(UPDATE_TIME_MILLI),
            .REMOVE = integer(REMOVE),
        };
    });
}

QString SKU::getName(qint64 id)
{
    return getStringValue(TABLE, NAME, id);
}

qint64 SKU::getProuctId(qint64 id)
{
    return getIntValue(TABLE, PRODUCT_ID, id);
}

QString SKU::getInsertUserName(qint64 id)
{
    return getStringValue(TABLE, INSERT_BY_USER, id);
}

const QStringList& SKU::priceColumes()
{
    static const QStringList columns{BUY_PRICE, SELL_PRICE, SELL_PRICE2};
    return columns;
}

double SKU::getPrice(qint64 id, const QString& column)
{
    return getPriceValue(TABLE, priceColumes(), column, id);
}

bool SKU::updatePrice(qint64 id, const QString& column, double price)
{
    return updatePriceValue(TABLE, priceColumes(), column, id, price);
}

bool SKU::remove(qint64 id)
{
    return DB::delete_(TABLE, {{ID, id}}, true);
}

bool SKU::isSKUExistByCode(const QString& code, qint64 id)
{
    if (code.trimmed().isEmpty())
        return false;
    // The SKU being edited is no duplicate of itself.
    return DB::value(QStringLiteral("SELECT 1 FROM sku WHERE sku_code = ? AND remove = 0 AND sku_id IS NOT ? LIMIT 1"),
                     {code, id})
        .isValid();
}

bool SKU::isSkuExistByName(const QString& name, qint64 productId, qint64 id)
{
    return DB::value(QStringLiteral("SELECT 1 FROM sku WHERE name = ? AND product_id = ? AND remove = 0 "
                                    "AND sku_id IS NOT ? LIMIT 1"),
                     {name, productId, id})
        .isValid();
}

QList<SKU_Choice> SKU::readAttributes(const QString& text)
{
    QString json = text;
    // The old form without quotes, [{a:1,b:13}]: quote the keys before reading.
    if (json.contains(u'a') && !json.contains(QStringLiteral("\"a\""))) {
        json.replace(u'a', QStringLiteral("\"a\""));
        json.replace(u'b', QStringLiteral("\"b\""));
    }
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    if (!document.isArray())
        return {};
    QList<SKU_Choice> choices;
    for (const QJsonValue& element : document.array()) {
        choices.append(SKU_Choice::fromJson(element.toObject()));
    }
    return choices;
}

QList<SKU_Label> SKU::getAttributeLabels(qint64 id)
{
    const QStringList pieces = Product::getVariables(getProuctId(id)).split(u'#');
    QList<SKU_Label> labels;
    for (const SKU_Choice& choice : readAttributes(getStringValue(TABLE, ATTRIBUTES, id))) {
        if (choice.b == 0)
            continue;
        for (const QString& piece : pieces) {
            if (Test::tInt(piece) != choice.a)
                continue;
            labels.append({.valueId = choice.b,
                           .name = SKU_Value::getName(choice.b),
                           .colorCode = choice.a == kColorAttribute ? SKU_Value::getColor(choice.b) : QString()});
        }
    }
    return labels;
}

void SKU::fixMinifyError()
{
    const QList<QVariantList> rows = DB::queryLists(
        QStringLiteral("SELECT sku_id, attributes FROM sku WHERE remove = 0 "
                       "AND (instr(attributes, 'attribute_id') > 0 OR instr(attributes, 'value_id') > 0)"));
    DBTransaction transaction;
    for (const QVariantList& row : rows) {
        const QString old = row.value(1).toString();
        QString fixed = old;
        fixed.replace(QStringLiteral("\"attribute_id\""), QStringLiteral("\"a\""));
        fixed.replace(QStringLiteral("\"value_id\""), QStringLiteral("\"b\""));
        // A text the rewrite cannot change would otherwise be sent again at every start.
        if (fixed == old)
            continue;
        DB::update(TABLE, {{ATTRIBUTES, fixed}}, {{ID, row.value(0)}}, true);
    }
    transaction.commit();
}
