#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <functional>

// The search of a list as its user sees it narrow and widen: an empty text shows every
// row of `all`; otherwise the shown rows that still match keep their places and the rows
// of `all` that match anew follow, in the order of `all`. `matches(row)` decides a row,
// `id` (a member or a function of the row) tells rows apart.
namespace ListSearch {

template <typename Row, typename Matches, typename Id>
void narrow(QList<Row>& shown, const QList<Row>& all, const QString& text, const Matches& matches, const Id& id)
{
    if (text.isEmpty()) {
        shown = all;
        return;
    }
    using Key = std::decay_t<std::invoke_result_t<const Id&, const Row&>>;
    QSet<Key> listed;
    for (const Row& row : std::as_const(shown))
        listed.insert(std::invoke(id, row));
    QSet<Key> kept;
    QList<Row> added;
    for (const Row& row : all) {
        if (!matches(row))
            continue;
        kept.insert(std::invoke(id, row));
        if (!listed.contains(std::invoke(id, row)))
            added.append(row);
    }
    shown.removeIf([&](const Row& row) { return !kept.contains(std::invoke(id, row)); });
    shown += added;
}

} // namespace ListSearch
