/*
 * Answers whether the logged-in user may do something, from rights kept as integer preferences.
 * One static list of names and tables drives the rest: the JSON form, the reset to 0, the order a
 * reply is applied in and the table an ownership check reads. A reply first sets every right to 0,
 * then applies its values one by one, so whatever is missing or follows a bad value stays at none.
 * Checks let owners and administrators through before looking at the right's own level.
 */
#include "data/Access.h"


#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/Tables.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct Right {
    QString name;
    QString table;
};

// Every right in the order of the stored JSON form, with the table a level-1 check reads.
const QList<Right>& rightTable()
{
    // Built once, on first use. Its order is the output order of permitionsJson(), so inserting or
    // swapping entries changes that text.
    static const QList<Right> table = [] {
        QList<Right> list;
        const auto add = [&list](const char* name, const char* table = "") {
            list.append({QString::fromLatin1(name), QString::fromLatin1(table)});
        };
        add("admin");
        for (const char* name : {"add_person", "add_sell", "add_buy", "add_pay", "add_recive", "add_product",
                                 "add_input", "add_output", "add_store", "add_service", "add_fund", "add_acc",
                                 "add_deposit", "add_withdrawal", "add_cheque", "add_cost", "add_back_buy",
                                 "add_back_sell", "add_order"})
            add(name);
        const std::pair<const char*, const char*> documents[] = {
            {"person", "person"},       {"sell", "buy_sell"},        {"buy", "buy_sell"},
            {"pay", "pay_recive"},      {"recive", "pay_recive"},    {"product", "product"},
            {"input", "in_out"},        {"output", "in_out"},        {"store", "store"},
            {"service", "service"},     {"fund", "fund_acc"},        {"acc", "fund_acc"},
            {"deposit", "deposit"},     {"withdrawal", "withdrawal"}, {"cheque", "cheque"},
            {"cost", "cost"},           {"back_buy", "back_buy_sell"}, {"back_sell", "back_buy_sell"},
        };
        for (const auto& [name, table] : documents) {
            add((QByteArrayLiteral("view_") + name).constData(), table);
            if (QByteArray(name) == "product") {
                // These two follow view_product and have no add_ or edit_ counterpart, so they
                // stay out of the shared list above.
                add("view_buy_price", "product");
                add("view_inventory", "product");
            }
        }
        add("view_report_part");
        add("view_order", "orderr");
        for (const auto& [name, table] : documents)
            add((QByteArrayLiteral("edit_") + name).constData(), table);
        add("edit_order", "orderr");
        for (const char* name : {"sms", "online_shop", "api", "catalog"})
            add(name);
        return list;
    }();
    return table;
}

// The order in which a reply's rights are applied: the yes/no rights first, then each
// group with the most used rights first and the rest in table order.
const QStringList& applyOrder()
{
    // Covers all 65 names: the 5 listed here plus 19 add_, 22 view_ and 19 edit_. A new right
    // without one of these prefixes must be listed here too, or a reply would reset it to 0 and
    // never set it.
    static const QStringList order = [] {
        QStringList list{QStringLiteral("admin"), QStringLiteral("api"), QStringLiteral("online_shop"),
                         QStringLiteral("sms"), QStringLiteral("catalog")};
        const QStringList leading{QStringLiteral("person"), QStringLiteral("sell"), QStringLiteral("buy"),
                                  QStringLiteral("recive"), QStringLiteral("pay"), QStringLiteral("cheque"),
                                  QStringLiteral("product")};
        for (const QString& prefix : {QStringLiteral("add_"), QStringLiteral("view_"), QStringLiteral("edit_")}) {
            for (const QString& name : leading)
                list.append(prefix + name);
            for (const QString& right : Access::rights())
                if (right.startsWith(prefix) && !list.contains(right))
                    list.append(right);
        }
        return list;
    }();
    return order;
}

bool storedIsOne(const QString& right)
{
    // A right never stored counts as 0, and a stored 2 does not pass either: it has to be exactly
    // 1.
    return MyPreferences::getPrefrences().getInt(right).value_or(0) == 1;
}

} // namespace

const QStringList& Access::rights()
{
    static const QStringList names = [] {
        QStringList list;
        for (const Right& right : rightTable())
            list.append(right.name);
        return list;
    }();
    return names;
}

QString Access::tableOf(const QString& right)
{
    for (const Right& entry : rightTable())
        if (entry.name == right)
            return entry.table;
    return {};
}

int Access::getValue(const QString& right)
{
    if (!Login::isLogAsMarketer() || isAdmin())
        return 2;
    // Kept within int rather than cut to its low bits: 4294967298 must not read as 2 (all).
    const qint64 stored = MyPreferences::getPrefrences().getInt(right).value_or(0);
    // 4294967298 becomes 2147483647, which is neither 0 nor 2, so isDeny() goes on as for level 1.
    return static_cast<int>(std::clamp<qint64>(stored, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void Access::setValue(const QString& right, std::optional<qint64> value)
{
    if (value)
        MyPreferences::getPrefrences().setInt(right, *value);
}

bool Access::isAdmin()
{
    return !Login::isLogAsMarketer() || storedIsOne(QStringLiteral("admin"));
}

bool Access::isAPI()
{
    return isAdmin() || storedIsOne(QStringLiteral("api"));
}

bool Access::isSMS()
{
    return isAdmin() || storedIsOne(QStringLiteral("sms"));
}

bool Access::isONLINE_SHOP()
{
    return isAdmin() || storedIsOne(QStringLiteral("online_shop"));
}

bool Access::isDeny(const QString& right, qint64 id)
{
    if (isAdmin())
        return false;
    const int level = getValue(right);
    if (level == 2)
        return false;
    if (level == 0)
        return true;
    // These rights have no table to find an owner in, so without this exit level 1 would be
    // refused below.
    if (right.startsWith(u"add_") || right == u"view_report_part")
        return false;
    const QString table = tableOf(right);
    const QString owner = table.isEmpty() ? QString() : getInsertedUserName(table, id);
    // A record with no known inserter is refused; without the isEmpty() test an empty owner would
    // match an empty login name.
    return owner.isEmpty() || owner != Login::getLoginUserName();
}

QString Access::getInsertedUserName(const QString& table, qint64 id)
{
    return Tables::getStringValue(table, Tables::INSERT_BY_USER, id);
}

void Access::setAllPermitonsDeny()
{
    for (const QString& right : rights())
        setValue(right, 0);
}

void Access::prosesOnPermitionsJson(const QString& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        qWarning() << "Access: the rights are not JSON; nothing changed";
        return;
    }
    // Runs only once the text has parsed, so a garbled reply keeps the present rights. Valid JSON
    // that is not an object, such as [], still leaves them all at 0.
    setAllPermitonsDeny();
    if (!document.isObject()) {
        qWarning() << "Access: the rights are not a JSON object";
        return;
    }
    const QJsonObject object = document.object();
    for (const QString& right : applyOrder()) {
        const QJsonValue value = object.value(right);
        if (value.isUndefined() || value.isNull())
            continue;
        const double number = value.toDouble(std::nan(""));
        // Rejects 1.5, text and true; the size limit keeps the cast to qint64 in range. Rights
        // applied earlier stay: with add_person 2, add_sell "x" and add_buy 2, add_person keeps 2
        // while add_buy stays 0.
        if (!value.isDouble() || std::trunc(number) != number || std::abs(number) > 1e15) {
            qWarning() << "Access: right" << right << "is not a whole number; the rest stay at none";
            return;
        }
        setValue(right, static_cast<qint64>(number));
    }
}

QString Access::permitionsJson(const QHash<QString, int>& values)
{
    QStringList entries;
    // Names need no escaping, being plain letters and underscores. With only add_person at 2 the
    // text starts {"admin":0,"add_person":2,"add_sell":0 and keys that are not rights are ignored.
    for (const QString& right : rights())
        entries.append(QStringLiteral("\"%1\":%2").arg(right).arg(values.value(right, 0)));
    return u'{' + entries.join(u',') + u'}';
}
