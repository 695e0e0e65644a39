/*
 * Keeps the link ids in a table per kind of record and looks them up both ways: idFor() from
 * record to id, making one at the first request, and find() from id to record. Table and column
 * names become part of the SQL text, while the values are bound.
 */
#include "LinkIds.h"

#include "Secrets.h"
#include "Statement.h"

namespace refserver {

void LinkIds::createTable(ServerDb& db, const std::string& table, const std::string& keyColumn)
{
    db.exec("CREATE TABLE IF NOT EXISTS " + table + "(shop_id INTEGER NOT NULL, " + keyColumn
            + " INTEGER NOT NULL, link_id TEXT NOT NULL UNIQUE, PRIMARY KEY(shop_id, " + keyColumn + "))");
}

std::string LinkIds::idFor(ServerDb& db, const std::string& table, const std::string& keyColumn, std::int64_t shopId,
                           std::int64_t key)
{
    // Looking first keeps a link stable; the primary key allows a record one id, so a second
    // insert would fail.
    Statement existing = db.query("SELECT link_id FROM " + table + " WHERE shop_id = ? AND " + keyColumn + " = ?", shopId, key);
    if (existing.step())
        return existing.text(0);
    const std::string linkId = Secrets::randomHex(16);
    db.run("INSERT INTO " + table + "(shop_id, " + keyColumn + ", link_id) VALUES(?, ?, ?)", shopId, key, linkId);
    return linkId;
}

std::optional<LinkIds::Link> LinkIds::find(ServerDb& db, const std::string& table, const std::string& keyColumn,
                                           const std::string& linkId)
{
    Statement link = db.query("SELECT shop_id, " + keyColumn + " FROM " + table + " WHERE link_id = ?", linkId);
    if (!link.step())
        return std::nullopt;
    return Link{link.integer(0), link.integer(1)};
}

} // namespace refserver
