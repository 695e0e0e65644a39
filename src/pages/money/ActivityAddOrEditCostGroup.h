#pragma once

#include "pages/record/RecordEditor.h"

class MyEditText;

// The entry page of one cost group: 0 adds a group; an existing one can also be removed
// here, which leaves its costs in it. No right guards cost groups.
class ActivityAddOrEditCostGroup : public RecordEditor {
    Q_OBJECT
public:
    explicit ActivityAddOrEditCostGroup(qint64 id, QWidget* parent = nullptr);

    void save() override;
    void askRemove();

protected:
    QWidget* frame() override;

private:
    MyEditText* name_;
    MyEditText* info_;
};
