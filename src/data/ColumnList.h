#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <type_traits>
#include <utility>

#include "core/KeyValue.h"
#include "core/Test.h"
#include "data/Colume.h"
#include "data/Tables.h"

// A table described once: each column with its SQL type and, where the table's record
// holds it, the member it fills. The table's CREATE/ALTER list (first_columes), its
// record reader and the column/value pairs its saver writes all come from this list,
// so a column is named in one place besides its constant and its member.
//
// Numbers are stored as text and read with the tolerant readers of Test; a bool member
// reads true only for 1 and is written as 1/0. A member of another type (a list kept
// as text) binds with its own read and write.
template <typename Record>
class ColumnList {
public:
    using Read = std::function<void(Record&, const QVariantMap&)>;
    using Write = std::function<QVariant(const Record&)>;

    struct Column {
        Colume colume;
        Read read{};   // empty: the record does not hold this column
        Write write{};
    };

    ColumnList(QString table, QList<Column> columns)
        : table_(std::move(table))
        , columns_(std::move(columns))
    {
    }

    // A column the record holds in `member`.
    template <typename Member>
    static Column bind(const QString& name, const QString& type, Member Record::*member)
    {
        return {{name, type},
                [name, member](Record& record, const QVariantMap& row) { record.*member = readAs<Member>(row, name); },
                [member](const Record& record) { return writeAs(record.*member); }};
    }

    // A column the record holds in a form of its own.
    static Column bind(const QString& name, const QString& type, Read read, Write write)
    {
        return {{name, type}, std::move(read), std::move(write)};
    }

    // A column the record does not hold.
    static Column plain(const QString& name, const QString& type) { return {{name, type}}; }

    // `id` and `<table>_id`, the head of every synchronised table; the record
    // identifier fills `id`.
    static QList<Column> head(const QString& table, qint64 Record::*id)
    {
        return {plain(Tables::LOCAL_ID, Tables::KEY_TYPE), bind(table + QStringLiteral("_id"), Tables::INT_TYPE, id)};
    }

    // The bookkeeping columns that close a synchronised table's list, each bound to the
    // record's member of the same name where the record has one.
    static QList<Column> tail(const Tables::TailOptions& options)
    {
        QList<Column> columns;
        for (const Colume& c : Tables::tail(options))
            columns << bookkeeping(c);
        return columns;
    }

    const QString& table() const { return table_; }

    QList<Colume> columes() const
    {
        QList<Colume> list;
        list.reserve(columns_.size());
        for (const Column& c : columns_)
            list << c.colume;
        return list;
    }

    // The record of one row read by column name; columns missing from the row read as
    // empty.
    Record read(const QVariantMap& row) const
    {
        Record record{};
        for (const Column& c : columns_) {
            if (c.read)
                c.read(record, row);
        }
        return record;
    }

    // The pairs a save writes: `columns` in that order with the record's values. A name
    // the record does not hold is a programming error and is left out.
    KeyValues values(const Record& record, const QStringList& columns) const
    {
        KeyValues pairs;
        for (const QString& name : columns) {
            for (const Column& c : columns_) {
                if (c.colume.name == name && c.write) {
                    pairs << KeyValue{name, c.write(record)};
                    break;
                }
            }
        }
        return pairs;
    }

private:
    template <typename Member>
    static Member readAs(const QVariantMap& row, const QString& name)
    {
        if constexpr (std::is_same_v<Member, QString>)
            return Test::tString(row, name);
        else if constexpr (std::is_same_v<Member, double>)
            return Test::tDouble(row, name);
        else if constexpr (std::is_same_v<Member, bool>)
            return Test::tInt(row, name) == 1;
        else
            return Member(Test::tInt(row, name));
    }

    template <typename Member>
    static QVariant writeAs(const Member& value)
    {
        if constexpr (std::is_same_v<Member, bool>)
            return value ? 1 : 0;
        else if constexpr (std::is_integral_v<Member>)
            return qint64(value);
        else
            return value;
    }

#define FENDREL_BOOKKEEPING(MEMBER, NAME)                                                                             \
    if constexpr (requires { &Record::MEMBER; }) {                                                                     \
        if (c.name == Tables::NAME)                                                                                    \
            return bind(c.name, c.type, &Record::MEMBER);                                                              \
    }

    static Column bookkeeping(const Colume& c)
    {
        FENDREL_BOOKKEEPING(INFO, INFO)
        FENDREL_BOOKKEEPING(DATE_TIME, DATE_TIME)
        FENDREL_BOOKKEEPING(SEND_TO_SERVER, SEND_TO_SERVER)
        FENDREL_BOOKKEEPING(UPDATE_TIME_MILLI, UPDATE_TIME_MILLI)
        FENDREL_BOOKKEEPING(INSERT_TIME_MILLI, INSERT_TIME_MILLI)
        FENDREL_BOOKKEEPING(UPDATE_BY_USER, UPDATE_BY_USER)
        FENDREL_BOOKKEEPING(INSERT_BY_USER, INSERT_BY_USER)
        FENDREL_BOOKKEEPING(REMOVE, REMOVE)
        FENDREL_BOOKKEEPING(YEAR, YEAR)
        return plain(c.name, c.type);
    }
#undef FENDREL_BOOKKEEPING

    QString table_;
    QList<Column> columns_;
};
