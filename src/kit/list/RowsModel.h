#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>

#include "core/ListSearch.h"
#include "core/Period.h"
#include "core/SearchEngin.h"
#include "kit/list/MemoryListModel.h"

// The rows of a list page held in memory, typed by the page's row: every row as read
// (`all`) and the rows shown (`shown`), MyList's item builder reading `shown()[index]`.
// The page fills only what its list has; search, period, sort and filter live here:
// - `setRows` takes a read. `all` is the read ordered by the chosen sort (stable; a sort with
//   no order keeps the read order, or reverses it), whatever sort came before.
// - A row is shown when its `day` (yyyyMMdd; none: every row) lies in the period, the
//   page's `keep` takes it (none: every row) and it matches the search. An empty search
//   text matches every row; otherwise, by the page's choice:
//   - `score`: rows scored above 0 with the search's one SearchEngin::Query, best first,
//     ties in sort order;
//   - `matches` (given the text, lowered when `narrow`): the matching rows in sort order;
//     with `narrow` the search narrows what is shown as the user sees it: rows still
//     matching keep their places, rows matching anew follow (ListSearch); after a read,
//     in sort order.
//   With `readShowsAll` a read shows every row, and the search applies at its next change.
// - Every setter shows the rows anew and resets the model: MyList builds again only the
//   rows in view.
// - `update(ids)` takes the rows a commit wrote. With `readOne` each is read alone (none:
//   gone) and put in its place, dropped, or added at the read's end and ordered in. When
//   the same rows stay shown only theirs are signalled as changed, else the model resets.
//   Without `readOne`, or without ids (any row may have changed), it does nothing and
//   returns false: the page reads the whole list again. `put` places a row the page
//   changed itself likewise.
template <typename Row>
class RowsModel : public MemoryListModel {
public:
    using Order = std::function<bool(const Row& a, const Row& b)>;
    struct Sort {
        Order before{};
        bool reverse = false;   // without `before`: the read order reversed
    };
    struct Parts {
        std::function<qint64(const Row&)> id{};   // tells rows apart; needed by `matches` and `readOne`
        std::function<int(const SearchEngin::Query&, Row&)> score{};
        std::function<bool(const Row&, const QString& text)> matches{};
        bool narrow = false;
        bool readShowsAll = false;
        std::function<qint64(const Row&)> day{};
        QHash<int, Sort> sorts{};
        std::function<bool(const Row&)> keep{};
        std::function<std::optional<Row>(qint64 id)> readOne{};
        QString table{};   // the table whose record identifiers readOne reads
    };

    explicit RowsModel(Parts parts, QObject* parent = nullptr)
        : MemoryListModel(parent)
        , parts_(std::move(parts))
    {
    }

    const QList<Row>& all() const { return all_; }
    const QList<Row>& shown() const { return shown_; }
    // For rows that make their texts when first shown; the rows and their order stay the model's.
    QList<Row>& shown() { return shown_; }
    const Period& period() const { return period_; }
    bool searches() const { return parts_.score || parts_.matches; }
    const QString& table() const { return parts_.table; }

    void setRows(QList<Row> rows)
    {
        read_ = std::move(rows);
        order();
        show(true);
    }
    void setSearch(const QString& text)
    {
        search_ = text;
        show(false);
    }
    void setPeriod(const Period& period)
    {
        period_ = period;
        show(false);
    }
    void setSort(int code)
    {
        if (code == sort_)
            return;
        sort_ = code;
        order();
        show(false);
    }
    // The page's `keep` decides otherwise now.
    void refilter() { show(false); }

    bool update(const QList<qint64>& ids)
    {
        if (!parts_.readOne || !parts_.id || ids.isEmpty())
            return false;
        QList<std::pair<qint64, std::optional<Row>>> read;
        for (const qint64 id : ids)
            read.append({id, parts_.readOne(id)});
        place(read);
        return true;
    }
    // A row the page changed itself (a section opened), put in its place as a read of it would.
    void put(const Row& row) { place({{parts_.id(row), row}}); }

private:
    void place(const QList<std::pair<qint64, std::optional<Row>>>& read)
    {
        bool moved = false;
        for (const auto& [id, row] : read) {
            const qsizetype at = indexOf(id);
            if (at >= 0 && row)
                read_[at] = *row;
            else if (at >= 0)
                read_.removeAt(at);
            else if (row)
                read_.append(*row);
            moved = moved || at < 0 || !row;
        }
        order();
        QList<qint64> before;
        for (const Row& row : std::as_const(shown_))
            before.append(parts_.id(row));
        pick(false);
        if (moved || !sameIds(before)) {
            reset(int(shown_.size()));
            return;
        }
        for (qsizetype i = 0; i < shown_.size(); ++i) {
            if (std::any_of(read.cbegin(), read.cend(), [&](const auto& one) { return one.first == before.at(i); }))
                Q_EMIT dataChanged(index(int(i)), index(int(i)));
        }
    }

    qsizetype indexOf(qint64 id) const
    {
        for (qsizetype i = 0; i < read_.size(); ++i) {
            if (parts_.id(read_.at(i)) == id)
                return i;
        }
        return -1;
    }

    bool sameIds(const QList<qint64>& ids) const
    {
        if (ids.size() != shown_.size())
            return false;
        for (qsizetype i = 0; i < ids.size(); ++i) {
            if (parts_.id(shown_.at(i)) != ids.at(i))
                return false;
        }
        return true;
    }

    void order()
    {
        const Sort sort = parts_.sorts.value(sort_);
        all_ = read_;   // shared, not copied, in the read order
        if (sort.before)
            std::stable_sort(all_.begin(), all_.end(), sort.before);
        else if (sort.reverse)
            std::reverse(all_.begin(), all_.end());
    }

    bool passes(const Row& row) const
    {
        return (!parts_.day || period_.contains(parts_.day(row))) && (!parts_.keep || parts_.keep(row));
    }

    void show(bool read)
    {
        pick(read);
        reset(int(shown_.size()));
    }

    // `read`: the rows were just read, a narrowing search starts again from all of them.
    void pick(bool read)
    {
        if (search_.isEmpty() || !searches() || (read && parts_.readShowsAll))
            showPassing();
        else if (parts_.score)
            showScored();
        else
            showMatching(read);
    }

    void showPassing()
    {
        const auto pass = [this](const Row& row) { return passes(row); };
        const auto firstOut = std::find_if_not(all_.cbegin(), all_.cend(), pass);
        if (firstOut == all_.cend()) {
            shown_ = all_;   // shared, not copied
            return;
        }
        shown_.clear();
        shown_.reserve(all_.size());
        std::copy(all_.cbegin(), firstOut, std::back_inserter(shown_));
        std::copy_if(firstOut + 1, all_.cend(), std::back_inserter(shown_), pass);
    }

    void showScored()
    {
        const SearchEngin::Query query(search_);
        // The rows are scored where they are. A read shown in its order shares them with the
        // read and the shown rows, which would copy every row at the first search after it:
        // the shown rows are chosen again anyway, and the read is still the rows in this order.
        shown_ = QList<Row>();
        const bool inReadOrder = all_.constData() == read_.constData();
        if (inReadOrder)
            read_ = QList<Row>();
        QList<std::pair<int, qsizetype>> hits;
        for (qsizetype i = 0; i < all_.size(); ++i) {
            if (!passes(all_.at(i)))
                continue;
            if (const int score = parts_.score(query, all_[i]); score > 0)
                hits.append({score, i});
        }
        if (inReadOrder)
            read_ = all_;
        std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        shown_.reserve(hits.size());
        for (const auto& hit : std::as_const(hits))
            shown_.append(all_.at(hit.second));
    }

    void showMatching(bool read)
    {
        if (!parts_.narrow) {
            shown_.clear();
            std::copy_if(all_.cbegin(), all_.cend(), std::back_inserter(shown_),
                         [this](const Row& row) { return passes(row) && parts_.matches(row, search_); });
            return;
        }
        // The shown rows keep their places, as they are now in `all`; a read narrows every row.
        if (read)
            showPassing();
        const QString lower = search_.toLower();
        ListSearch::narrow(
            shown_, all_, search_, [&](const Row& row) { return passes(row) && parts_.matches(row, lower); }, parts_.id);
        QHash<qint64, qsizetype> at;
        for (qsizetype i = 0; i < all_.size(); ++i)
            at.insert(parts_.id(all_.at(i)), i);
        for (Row& row : shown_)
            row = all_.at(at.value(parts_.id(row)));
    }

    Parts parts_;
    QList<Row> read_;
    QList<Row> all_;
    QList<Row> shown_;
    QString search_;
    Period period_;
    int sort_ = 0;
};
