#pragma once

#include "pages/list_maker/LinePopup.h"

class ListMakerState;
class MyEditText;

// The popup of a line of a return: count, store and the return price only. A new line
// comes from a past invoice line (its price and the link to it) or from a product key;
// picks waiting in the editor's queues are worked through one popup at a time.
class ReturnLinePopup : public LinePopup {
    Q_OBJECT
public:
    // With a line: edits it. Otherwise a new line for the stored movement inoutId (above 0)
    // or for the product key. Nothing opens when that row is gone.
    static ReturnLinePopup* open(LineDocument& document, std::shared_ptr<ListStruct> line, qint64 inoutId = 0,
                                 const QString& key = {});
    // The popup of the first pick still waiting (movements first), skipping picks whose rows are gone.
    static ReturnLinePopup* openNext(LineDocument& document);

private:
    ReturnLinePopup(LineDocument& document, std::shared_ptr<ListStruct> line, bool isNew, qint64 inoutId, const QString& key);
    // A new line of the movement or the key, priced as a return prices it.
    static std::shared_ptr<ListStruct> newLine(const ListMakerState& state, qint64 inoutId, const QString& key);
    void changed() override;
    void switchUnit();
    void save();
    void addAll();
    qsizetype waiting() const;

    qint64 inoutId_;
    QString key_;
    MyEditText* fee_ = nullptr;
};
