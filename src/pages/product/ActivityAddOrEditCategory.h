#pragma once

#include <QList>

#include "kit/Activity.h"
#include "kit/PageForm.h"

class MyEditText;

// Adds or edits one product group with its sub-groups; removes the group, or one
// sub-group at once.
class ActivityAddOrEditCategory : public Activity {
    Q_OBJECT
public:
    // One sub-group line of the form; id 0 for a line not stored yet.
    struct SubRow {
        MyEditText* field;
        qint64 id;
    };

    // id 0 adds a new group.
    explicit ActivityAddOrEditCategory(qint64 id, QWidget* parent = nullptr);

    MyEditText* nameField() const { return edtMainName_; }
    const QList<SubRow>& rows() const { return rows_; }

    void addRow();
    void save();
    // Asks, then removes the group with its sub-groups and closes the page.
    void removeGroupPopup();
    // Asks, then drops the line and removes its stored sub-group.
    void removePopup(MyEditText* row);

protected:
    void load() override;
    QWidget* frame() override;

private:
    MyEditText* rowField(const QString& name);

    qint64 id_;
    bool isEdit_;
    PageForm form_;
    MyEditText* edtMainName_;
    QList<SubRow> rows_;
};
