#pragma once

#include "data/SaveResult.h"
#include "data/money/Cost_Group.h"

// What saving and removing a cost group write. No right guards cost groups: whoever reaches
// the form may add, edit and remove them.
class CostGroupSave {
public:
    // Why the group cannot be written (no title; blanks are a title); empty when it can.
    static QString refusal(const Cost_Group_i& group);
    // A new group under a fresh identifier.
    static SaveResult insert(const Cost_Group_i& group);
    // The title and information of an existing group.
    static SaveResult update(const Cost_Group_i& group);
    // Soft removal; its costs keep the group's identifier.
    static SaveResult remove(qint64 id);
};
