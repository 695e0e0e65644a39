#pragma once

#include "kit/Activity.h"
#include "kit/MyPaper.h"
#include "kit/PageForm.h"

class MyCheckBox;
class MyNumberPicker;
class MySegmented;
class QComboBox;

// The editor of one label template: 0 (or less) starts a new one, any other identifier edits
// the stored template of that `setting` row. A row that cannot be read leaves the editor in
// its empty state; saving then writes to that row when it is a template row. Saving refuses
// a label that prints none of the product's items; fields that are hidden keep their values
// and are saved too.
class ActivityLableSetting : public Activity {
    Q_OBJECT
public:
    explicit ActivityLableSetting(qint64 settingId, QWidget* parent = nullptr);

    void save();
    // The template as the page's state gives it.
    MyPaper paper() const;

protected:
    QWidget* frame() override;

private:
    void fill(const MyPaper& stored);
    QWidget* paperSection();
    QWidget* lableSection();
    QWidget* displaySection();
    // A caption over a row of controls.
    static QWidget* box(const QString& caption, const QList<QWidget*>& controls);
    QList<QWidget*> lengths(const QStringList& keys) const;

    qint64 settingId_;
    // The state a new template starts from: a roll, upright, one copy, nothing shown.
    MyPaper state_;
    PageForm form_;
    MyEditText* title_;
    MyEditText* fixTitle_;
    QComboBox* type_;
    MySegmented* orientation_;
    QList<MyCheckBox*> flags_;
    MyNumberPicker* repeat_;
};
