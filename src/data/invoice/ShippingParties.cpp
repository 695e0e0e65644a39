#include "data/invoice/ShippingParties.h"

#include <QHash>
#include <QSet>

#include "data/DB.h"
#include "data/IdList.h"
#include "data/Settings.h"
#include "data/invoice/Buy_Sell.h"
#include "data/person/Person.h"

namespace {

struct Parties {
    qint64 buyer = 0;
    qint64 seller = 0;
};

QString phone(QString text)
{
    return text.remove(u' ');
}

ShippingParty business()
{
    const auto setting = [](const char* key) { return Settings::getString(QString::fromLatin1(key), {}); };
    return {setting("seller_name"), phone(setting("seller_phone")), setting("seller_address"), setting("seller_postal_code")};
}

// Of several rows with one identifier, the oldest local one, as a single read takes it.
QHash<qint64, Parties> invoices(const QList<qint64>& ids)
{
    QHash<qint64, Parties> found;
    const QString sql = QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %1 IN (SELECT value FROM json_each(?)) ORDER BY id DESC")
                            .arg(Buy_Sell::ID, Buy_Sell::BUYER_ID, Buy_Sell::SELLER_ID, Buy_Sell::TABLE);
    for (const QVariantList& row : DB::queryLists(sql, {IdList::json(ids)}))
        found.insert(row.value(0).toLongLong(), {row.value(1).toLongLong(), row.value(2).toLongLong()});
    return found;
}

QHash<qint64, ShippingParty> persons(const QSet<qint64>& ids)
{
    QHash<qint64, ShippingParty> found;
    const QString sql = QStringLiteral("SELECT %1, %2, %3, %4, %5 FROM %6 WHERE %1 IN (SELECT value FROM json_each(?)) ORDER BY id DESC")
                            .arg(Person::ID, Person::NAME, Person::PHONE, Person::ADDRESS, Person::POSTAL_CODE, Person::TABLE);
    for (const QVariantList& row : DB::queryLists(sql, {IdList::json(ids)}))
        found.insert(row.value(0).toLongLong(),
                     {row.value(1).toString(), phone(row.value(2).toString()), row.value(3).toString(), row.value(4).toString()});
    return found;
}

} // namespace

QList<ShippingInvoice> ShippingParties::of(const QList<qint64>& ids)
{
    const QHash<qint64, Parties> parties = invoices(ids);
    QSet<qint64> people;
    for (const Parties& invoice : parties)
        people << (invoice.buyer == -1 ? invoice.seller : invoice.buyer);
    const QHash<qint64, ShippingParty> found = persons(people);
    const ShippingParty shop = business();
    QList<ShippingInvoice> labels;
    labels.reserve(ids.size());
    for (const qint64 id : ids) {
        const Parties invoice = parties.value(id);
        if (invoice.buyer == -1)
            labels.append(ShippingInvoice{id, found.value(invoice.seller), shop});
        else
            labels.append(ShippingInvoice{id, shop, found.value(invoice.buyer)});
    }
    return labels;
}
