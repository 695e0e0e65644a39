#pragma once

#include "data/money/Cheque.h"

// Table `cheque_draft`: unsaved cheque lines of an invoice being edited; local. A line has
// the cheque's columns under a local key of its own, with the cheque it stands for (if
// any) in `cheque_id`.
class Cheque_Draft : public Cheque {
public:
    static inline const QString TABLE = QStringLiteral("cheque_draft");
    static inline const QString ID = QStringLiteral("cheque_draft_id");
    static inline const QString CHEQUE_ID = Cheque::ID;
    static inline const QString preImageName = QStringLiteral("cheque_draft_");

    // The cheque's columns under the line's own key, which fills the record's identifier.
    static const ColumnList<Cheque_i>& columns();
    QList<Colume> first_columes() const override;

    // The line as a cheque record, its identifier being the line's local key;
    // the empty record when no line has that key.
    static Cheque_i getInstance(qint64 id);
    // Takes the line out of its invoice (`remove` 1); the invoice's save then
    // removes the cheque it mirrors.
    static void remove(qint64 id);
};
