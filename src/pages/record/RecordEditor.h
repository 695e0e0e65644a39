#pragma once

#include <QStringList>

#include <functional>

#include "data/SaveResult.h"
#include "kit/Activity.h"
#include "kit/PageForm.h"

class MyImageView;

// The base of every record form: the record's picture (when its kind keeps one) above the
// named fields of its form; a record identifier above 0 edits that record, else the form
// adds one. A form checks in its order, hands the record to its saver and ends in finish().
class RecordEditor : public Activity {
    Q_OBJECT
public:
    qint64 id() const { return id_; }
    bool isEdit() const { return id_ > 0; }
    // nullptr on a form without a picture.
    MyImageView* image() const { return img_; }
    virtual void save() = 0;

protected:
    // `table` names the record's table, for the confirmation of a new record; `imagePrefix`
    // its picture files, empty for a kind kept without a picture. A copy of a record starts
    // with the picture of the record it copies (`pictureOf`).
    RecordEditor(const QString& table, const QString& imagePrefix, qint64 id, QWidget* parent, qint64 pictureOf = 0);

    PageForm& form() { return form_; }
    const PageForm& form() const { return form_; }
    // The entry frame: the picture, then the fields by name in this order.
    QWidget* editorFrame(const QString& title, const QStringList& fields);
    // The form's checks, in order: the first field (by name) left empty shows its message
    // under "توجه" and the fields keep what was typed.
    bool refusesEmpty(const QList<std::pair<QString, QString>>& required);
    // The saver's answer: a refusal shows and the form stays; else the picture is stored
    // with the record, `saved` hears the identifier, the form closes and a new record gets
    // its confirmation over the page beneath.
    void finish(const SaveResult& result, const std::function<void(qint64 id)>& saved = {});
    // Stores the picture with the saved record now, once: a form that waits after its save
    // (for recomputed totals) may be closed before it finishes.
    void keepPicture(qint64 id);

private:
    QString table_;
    QString imagePrefix_;
    qint64 id_;
    PageForm form_;
    MyImageView* img_ = nullptr;
    bool pictureKept_ = false;
};
