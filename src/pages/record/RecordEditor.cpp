/*
 * Carries a record form from its picture and fields to a stored record. The frame's save action
 * calls the subclass's save(), which can use refusesEmpty() before saving and passes the saver's
 * answer to finish(). A failed answer leaves the page open; a good one stores the picture before
 * the page closes.
 */
#include "pages/record/RecordEditor.h"

#include "core/S.h"
#include "data/Tables.h"
#include "data/utils/Img.h"
#include "kit/MyCrop2.h"
#include "kit/MyEditText.h"
#include "kit/MyImageView.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"

namespace {

constexpr int kPictureSize = 100;

} // namespace

RecordEditor::RecordEditor(const QString& table, const QString& imagePrefix, qint64 id, QWidget* parent, qint64 pictureOf)
    : Activity(parent)
    , table_(table)
    , imagePrefix_(imagePrefix)
    , id_(id)
    , form_(body())
{
    if (imagePrefix_.isEmpty())
        return;
    // A picture cropped for an earlier page must not be stored with this record.
    MyCrop2::clearCropFile();
    // With pictureOf 7 and id 0 the picture shown is that of record 7; with pictureOf 0 the
    // record's own id picks the file.
    img_ = keep(new MyImageView(Img::imagePath(imagePrefix_, pictureOf > 0 ? pictureOf : id_), {.edit_mode = true, .size = kPictureSize}));
}

QWidget* RecordEditor::editorFrame(const QString& title, const QStringList& fields)
{
    QList<QWidget*> children;
    for (const QString& name : fields)
        children << form_.named(name);
    return MyScaffold::getAddEditUi([this] { save(); }, children, this, title, {.img = img_});
}

bool RecordEditor::refusesEmpty(const QList<std::pair<QString, QString>>& required)
{
    for (const auto& [name, message] : required) {
        if (form_.text(name).isEmpty()) {
            MyPopup::message(S::attention(), {.desc = message});
            return true;
        }
    }
    return false;
}

void RecordEditor::finish(const SaveResult& result, const std::function<void(qint64 id)>& saved)
{
    if (!result.ok()) {
        MyPopup::message(result.title, {.desc = result.text});
        return;
    }
    keepPicture(result.id);
    if (saved)
        saved(result.id);
    // Both values are read before closePage(), as the page's members must not be used after it.
    // id_ keeps its constructor value, so a new record still counts as added here.
    const bool added = !isEdit();
    const QString table = table_;
    if (MyNavi::navi() != nullptr)
        MyNavi::navi()->closePage(this);
    // The confirmation shows over the page under the form, which is gone by now.
    if (added)
        Tables::showChangePopup(table, result.id);
}

void RecordEditor::keepPicture(qint64 id)
{
    if (img_ == nullptr || pictureKept_)
        return;
    // Set before storing, so finish() does nothing here after an earlier call.
    pictureKept_ = true;
    Img::saveImage(img_->pick(), imagePrefix_, id);
}
