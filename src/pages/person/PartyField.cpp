/*
 * Builds a read-only labelled input that works as a button: the tap handler is the caller's, and
 * the circle picture is looked up by the party's id in the person table.
 */
#include "pages/person/PartyField.h"

#include <QLabel>

#include "data/person/Person.h"
#include "kit/MyEditText.h"

QWidget* PartyField::make(const QString& label, qint64 party, const QString& text, std::function<void()> onTap)
{
    auto* edit = new MyEditText(text, {.autoFocus = false,
                                       .labelText = label,
                                       .onTap = std::move(onTap),
                                       .prefixIconAsWidget = Tables::getCircleImage(Person::TABLE, party, {.padding = 0}),
                                       .readOnly = true});
    edit->setAccessibleName(label);
    return edit;
}
