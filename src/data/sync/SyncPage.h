#pragma once

#include <QFuture>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

#include "data/sync/SyncHelper.h"

struct HttpReply;

// One page of the rows that changed on the server, as "add_date_to_device" answers it:
// the account it belongs to, whether another page follows, the server's date and one
// list of rows per synchronised table.
class SyncPage {
public:
    using Operation = SyncApplyResult (*)(const QJsonObject& map);
    struct Table {
        QString name;
        Operation apply;
    };
    // The order in which a page's tables are applied: the stock movements last, after
    // every table whose rows they flag.
    static const QList<Table>& applyOrder();

    // The reply as a page, decoded with the charset it names (UTF-8, JSON's own, when it
    // names none); nullopt with the reason when it is not one, or when a table's rows hold
    // one the download must refuse (SyncHelper::refusal).
    static std::optional<SyncPage> read(const HttpReply& reply, QString& why);

    QString userName() const;
    bool more() const;
    QString currentDate() const;
    const QJsonObject& reply() const { return reply_; }
    // The member of applyOrder()[index]: a list of rows, or null when the page has none.
    QJsonValue rows(int index) const;

    // Writes a table's rows on a worker's connection in one transaction, rolled back
    // whole when a row cannot be written.
    static QFuture<SyncApplyResult> apply(const Table& table, const QJsonValue& rows);

private:
    explicit SyncPage(QJsonObject reply)
        : reply_(std::move(reply))
    {
    }

    QJsonObject reply_;
};
