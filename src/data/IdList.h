#pragma once

#include <QString>
#include <QStringList>

// Identifiers bound as one value: `IN (SELECT value FROM json_each(?))` takes a list of
// any length without a placeholder per identifier.
class IdList {
public:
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
