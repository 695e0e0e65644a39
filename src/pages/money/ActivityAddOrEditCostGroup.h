#pragma once

#include "kit/Activity.h"
#include "kit/PageForm.h"

class MyEditText;

// The entry page of one cost group: 0 adds a group; an existing one can also be removed
// here, which leaves its costs in it. No right guards cost groups.
class ActivityAddOrEditCostGroup : public Activity {
    Q_OBJECT
public:
    explicit ActivityAddOrEditCostGroup(qint64 id, QWidget* parent = nullptr);

    qint64 id() const { return id_; }
    void save();
    void askRemove();

protected:
    QWidget* frame() override;

private:
    void close();

    qint64 id_;
    bool edit_;
    PageForm form_;
    MyEditText* name_;
    MyEditText* info_;
};
