#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

// Identifiers bound as one value: `IN (SELECT value FROM json_each(?))` takes a list of
// any length without a placeholder per identifier; and identifiers read as a list.
class IdList {
public:
    // The first column of every row of a query as record identifiers (0 where one reads as none).
    static QList<qint64> read(const QString& sql, const QVariantList& params = {});

    template <typename Ids>
    static QString json(const Ids& ids)
    {
        QStringList texts;
        texts.reserve(ids.size());
        for (const qint64 id : ids)
            texts << QString::number(id);
        return u'[' + texts.join(u',') + u']';
    }
};
