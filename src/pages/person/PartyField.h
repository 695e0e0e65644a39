#pragma once

#include <QString>

#include <functional>

class QWidget;

// The read-only field of a document's party: its picture in front of the text, labelled
// (the label is also its accessible name); a tap runs onTap. Made anew with each drawing,
// as its picture follows the party.
class PartyField {
public:
    static QWidget* make(const QString& label, qint64 party, const QString& text, std::function<void()> onTap);
};
