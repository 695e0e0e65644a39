#include "data/TableRegistry.h"

#include <QStringList>

#include <algorithm>

#include "data/DB.h"

namespace {

// Filled on the UI thread at start, before any worker runs; read-only afterwards.
QList<TableEntry>& tables()
{
    static QList<TableEntry> list;
    return list;
}

TablePasses& registeredPasses()
{
    static TablePasses passes;
    return passes;
}

} // namespace

void TableRegistry::add(const TableEntry& entry)
{
    QStringList names;
    for (const Colume& c : entry.columes)
        names << c.name;
    DB::registerTable(entry.table, names);
    QList<TableEntry>& list = tables();
    // Installing twice (a test that installs again) keeps one entry per table.
    const auto same = std::find_if(list.begin(), list.end(), [&](const TableEntry& e) { return e.table == entry.table; });
    if (same != list.end())
        *same = entry;
    else
        list << entry;
}

const QList<TableEntry>& TableRegistry::all()
{
    return tables();
}

void TableRegistry::setPasses(const TablePasses& passes)
{
    registeredPasses() = passes;
}

const TablePasses& TableRegistry::passes()
{
    return registeredPasses();
}
