/*
 * Turns group ids into a wrapping row of selected tags, in the order given.
 */
#include "data/person/PersonGroup.h"

#include "kit/MyTag.h"
#include "kit/MyWrap.h"

QWidget* PersonGroup::getTagsWidget(const QList<qint64>& ids, std::function<void(qint64)> onClose)
{
    // No ids give a null pointer and not an empty row, so callers must check before placing it.
    if (ids.isEmpty())
        return nullptr;
    QList<QWidget*> chips;
    for (const qint64 id : ids) {
        const PersonGroup_i group = getInstance(id);
        chips.append(new MyTag(group.NAME, {.onCloseIconPressed = [onClose, id] {
                                                // Without onClose, pressing the close icon does
                                                // nothing.
                                                if (onClose)
                                                    onClose(id);
                                            },
                                            .icon_as_widget = group.EMOJI,
                                            .isSelected = true}));
    }
    return MyWrap::row(chips);
}
