/*
 * Maps SKU rows to records through one column list and reads, checks and changes them by record
 * identifier. Much of the code handles the attributes text, a JSON array of objects with the keys
 * a and b: encode writes it, and readAttributes parses it for both decode and getAttributeLabels.
 * The labels come from matching those pairs against the parent product's variables, while
 * fixMinifyError rewrites stored texts that still use longer key names.
 */
#include "data/product/SKU.h"

#include "data/ColumnList.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/product/Records.h"
#include "data/product/Product.h"
#include "data/product/SKU_Value.h"
#include "core/Test.h"

namespace {

// The colour attribute: only its values are drawn in their own colour on SKU labels.
constexpr qint64 kColorAttribute = 1;

qint64 intOf(const QJsonValue& value)
{
    // Going through text lets a number and a quoted number read alike: 13 and "13" both reach tInt
    // as 13. A missing key reaches it as an empty text.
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
    // One choice of 1 and 13 gives [{"a":1,"b":13}]; an empty list gives [], which readAttributes
    // turns back into an empty list.
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QList<SKU_Choice> SKU_Choice::decode(const QString& text)
{
    return SKU::readAttributes(text);
}

const ColumnList<SKU_i>& SKU::columns()
{
    using L = ColumnList<SKU_i>;
    // Built once, on the first call, and shared afterwards. The columns added with plain are tied
    // to no field of SKU_i here, so they belong to the table's list without being filled from a
    // record.
    static const L list(TABLE, L::head(TABLE, &SKU_i::ID) + QList<L::Column>{
        L::bind(PRODUCT_ID, INT_TYPE, &SKU_i::PRODUCT_ID),
        L::bind(NAME, TEXT_TYPE, &SKU_i::NAME),
        L::bind(TYPE, INT_ZERO_TYPE, &SKU_i::TYPE),
        L::bind(FORMULA, TEXT_TYPE, &SKU_i::FORMULA),
        L::bind(SKU_CODE, TEXT_TYPE, &SKU_i::SKU_CODE),
        L::bind(ATTRIBUTES, TEXT_TYPE, &SKU_i::ATTRIBUTES),
        L::bind(BUY_PRICE, TEXT_TYPE, &SKU_i::BUY_PRICE),
        L::bind(SELL_PRICE, TEXT_TYPE, &SKU_i::SELL_PRICE),
        L::bind(SELL_PRICE2, TEXT_TYPE, &SKU_i::SELL_PRICE2),
        L::bind(INVOICE_INFO, TEXT_TYPE, &SKU_i::INVOICE_INFO),
        L::bind(BAR_CODE, TEXT_TYPE, &SKU_i::BAR_CODE),
        L::bind(MIN_EXPIRE, TEXT_TYPE, &SKU_i::MIN_EXPIRE),
        L::bind(MIN_INVENTORY, TEXT_TYPE, &SKU_i::MIN_INVENTORY),
        L::plain(WEIGHT, TEXT_TYPE),
        L::plain(HEIGHT, TEXT_TYPE),
        L::plain(WIDTH, TEXT_TYPE),
        L::plain(LENGTH, TEXT_TYPE),
        L::bind(IS_ONLINE, TEXT_TYPE, &SKU_i::IS_ONLINE),
        L::bind(ONLINE_OFF, TEXT_TYPE, &SKU_i::ONLINE_OFF),
        L::bind(ONLINE_INFO, TEXT_TYPE, &SKU_i::ONLINE_INFO),
        L::bind(ONLINE_KEY_VALUE, TEXT_TYPE, &SKU_i::ONLINE_KEY_VALUE),
        L::plain(ARCHIVE, INT_ZERO_TYPE),
    } + L::tail({}));
    return list;
}

QList<Colume> SKU::first_columes() const
{
    return columns().columes();
}

SKU_i SKU::getInstance(qint64 id)
{
    return recordById(columns(), id);
}

QList<SKU_i> SKU::ofProduct(qint64 productId)
{
    return Records::live(columns(), QStringLiteral("product_id = ?"), {productId});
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
    // Neither checks a right nor opens a transaction; ProductSave::removeSku adds both around it.
    return DB::delete_(TABLE, {{ID, id}}, true);
}

bool SKU::isSKUExistByCode(const QString& code, qint64 id)
{
    // Items without a code are not duplicates of each other.
    if (code.trimmed().isEmpty())
        return false;
    // The SKU being edited is no duplicate of itself.
    return DB::value(QStringLiteral("SELECT 1 FROM sku WHERE sku_code = ? AND remove = 0 AND sku_id IS NOT ? LIMIT 1"),
                     {code, id})
        .isValid();
}

bool SKU::isSkuExistByName(const QString& name, qint64 productId, qint64 id)
{
    // Only names within the same product clash. IS NOT, unlike <>, also holds for a row whose
    // sku_id is null, and an identifier that no SKU has excludes nothing.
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
        // Every letter a and b is replaced, so [{a:1,b:13}] becomes [{"a":1,"b":13}]. The test for
        // an already quoted "a" keeps the current form from being quoted a second time, which
        // would break its JSON.
        json.replace(u'a', QStringLiteral("\"a\""));
        json.replace(u'b', QStringLiteral("\"b\""));
    }
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    // An empty or unparsable text gives a null document, which is no array, so the caller gets an
    // empty list and no error.
    if (!document.isArray())
        return {};
    QList<SKU_Choice> choices;
    for (const QJsonValue& element : document.array()) {
        // Each element gives one choice, even one that is not an object, so positions match the
        // array's.
        choices.append(SKU_Choice::fromJson(element.toObject()));
    }
    return choices;
}

QList<SKU_Label> SKU::getAttributeLabels(qint64 id)
{
    // The product's variables are attribute numbers joined by #. With 1#4 and the choices (1, 13),
    // (4, 0) and (9, 20), only value 13 gets a label, with its colour: the second has no value and
    // attribute 9 is not the product's. Labels follow the order of the choices.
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
    // readAttributes knows only the short keys, so a text with the long ones gives no choices
    // until it is rewritten here. The rows are all read before the first update.
    const QList<QVariantList> rows = DB::queryLists(
        QStringLiteral("SELECT sku_id, attributes FROM sku WHERE remove = 0 "
                       "AND (instr(attributes, 'attribute_id') > 0 OR instr(attributes, 'value_id') > 0)"));
    DBTransaction transaction;
    for (const QVariantList& row : rows) {
        const QString old = row.value(1).toString();
        QString fixed = old;
        // The quotes are part of the pattern, so only whole keys change:
        // [{"attribute_id":1,"value_id":13}] becomes [{"a":1,"b":13}], which the query above no
        // longer finds on a later run.
        fixed.replace(QStringLiteral("\"attribute_id\""), QStringLiteral("\"a\""));
        fixed.replace(QStringLiteral("\"value_id\""), QStringLiteral("\"b\""));
        // A text the rewrite cannot change would otherwise be sent again at every start.
        if (fixed == old)
            continue;
        DB::update(TABLE, {{ATTRIBUTES, fixed}}, {{ID, row.value(0)}}, true);
    }
    transaction.commit();
}
