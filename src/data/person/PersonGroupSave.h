#pragma once

#include "data/SaveResult.h"
#include "data/person/PersonGroup.h"

// What saving the person group form writes. Groups are written under the person rights:
// a new group under add_person, a change under edit_person, whose own-rows level is
// judged on the group's own row. They are checked here, so every opener of the form
// gets them.
class PersonGroupSave {
public:
    // Why the group cannot be written (neither a title nor an emoji); empty when it can.
    static QString refusal(const PersonGroup_i& group);
    // Whether the user may not write group `id` (0: a new group), nor remove it.
    static bool denied(qint64 id);

    // A new group under a fresh record identifier.
    static SaveResult insert(const PersonGroup_i& group);
    // The title and emoji of an existing group; its type and parent stay.
    static SaveResult update(const PersonGroup_i& group);
    // Soft removal with its sub-groups; persons keep the group's identifier.
    static SaveResult remove(qint64 id);
};
