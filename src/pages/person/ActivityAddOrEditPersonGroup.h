#pragma once

#include "pages/record/RecordEditor.h"

class MyEditText;

// The entry page of one person group (a title with an optional emoji): 0 adds a group;
// an existing group can also be removed here, which leaves every person as it was.
class ActivityAddOrEditPersonGroup : public RecordEditor {
    Q_OBJECT
public:
    explicit ActivityAddOrEditPersonGroup(qint64 id, QWidget* parent = nullptr);

    void save() override;
    void askRemove();

protected:
    QWidget* frame() override;

private:
    void pickEmoji();
    // The person rights that writing or removing this group needs (PersonGroupSave); the
    // form shows either way and refuses at the save.
    bool writeDenied() const;

    MyEditText* name_ = nullptr;
    MyEditText* emoji_ = nullptr;
};
