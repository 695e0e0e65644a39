/*
 * Runs the form for a product group and its sub-groups. load() fills rows_ from the store,
 * addRow() adds blank lines, frame() shows them and save() hands the group with its lines to
 * CategorySave. Names and new lines wait for save(), while removing the group or a stored
 * sub-group writes as soon as the question is confirmed. Lines are found by their field, not by
 * index.
 */
#include "pages/product/ActivityAddOrEditCategory.h"

#include <QAbstractButton>
#include <QPointer>

#include "data/product/CategorySave.h"
#include "data/product/ProductCategory.h"
#include "kit/MyEditText.h"
#include "kit/MyNavi.h"
#include "kit/MyScaffold.h"
#include "pages/product/ProductUi.h"

namespace {

using Category = ProductCategory;

} // namespace

// form_ must be declared before edtMainName_, because the field is made by the form during
// initialisation. The delete button captures this but uses it only when tapped.
ActivityAddOrEditCategory::ActivityAddOrEditCategory(qint64 id, QWidget* parent)
    : Activity(parent)
    , id_(id)
    , isEdit_(id > 0)
    , form_(body())
    , edtMainName_(form_.field(QStringLiteral("نام گروه کالایی(گروه اصلی)"),
                               {.left_icons = {ProductUi::deleteButton([this] { removeGroupPopup(); })}}))
{
    refresh();
}

void ActivityAddOrEditCategory::load()
{
    // A new group starts with no sub-group line at all; addRow() brings the first.
    if (!isEdit_)
        return;
    const ProductCategory_i group = Category::getInstance(id_);
    // A removed group opens without its name.
    edtMainName_->setText(group.REMOVE == 0 ? group.NAME : QString());
    for (const ProductCategory_i& sub : Category::subGroupsOf(id_))
        rows_.append({rowField(sub.NAME), sub.ID});
}

// Makes the field only; the caller must put it in rows_ with its id, or frame() and save() will
// not see it.
MyEditText* ActivityAddOrEditCategory::rowField(const QString& name)
{
    // The field itself names its line, which moves up as lines above it go; the button
    // is made first, as a field takes its buttons when it is made.
    auto line = std::make_shared<QPointer<MyEditText>>();
    QAbstractButton* remove = ProductUi::deleteButton([this, line] {
        if (*line != nullptr)
            removePopup(*line);
    });
    MyEditText* field = form_.field(QStringLiteral("زیر گروه"), {.autoFocus = false, .left_icons = {remove}});
    field->setText(name);
    *line = field;
    return field;
}

QWidget* ActivityAddOrEditCategory::frame()
{
    QList<QWidget*> children{edtMainName_, ProductUi::heading(QStringLiteral("زیر گروهها"))};
    for (const SubRow& row : std::as_const(rows_))
        children.append(row.field);
    children.append(ProductUi::addRowButton([this] { addRow(); }));
    return MyScaffold::getAddEditUi([this] { save(); }, children, this,
                                    isEdit_ ? QStringLiteral("ویرایش گروه کالایی") : QStringLiteral("افزودن گروه کالایی جدید"));
}

void ActivityAddOrEditCategory::addRow()
{
    // Id 0 marks the line as not stored, so save() passes it as new and removePopup() drops it
    // without touching the store.
    rows_.append({rowField(QString()), 0});
    draw();
}

void ActivityAddOrEditCategory::save()
{
    // Only the group's own name is required here; sub-group names are passed on unchecked.
    if (edtMainName_->text().isEmpty()) {
        ProductUi::attention(QStringLiteral("نام گروه کالایی وارد نشده است."));
        return;
    }
    if (!ProductUi::mayWriteShared(isEdit_))
        return;
    QList<ProductCategory_i> subGroups;
    for (const SubRow& row : std::as_const(rows_))
        subGroups.append({.ID = row.id, .NAME = row.field->text()});
    // Until the save has landed the page stays open, so nothing typed is lost.
    if (!ProductUi::landed(CategorySave::save({.ID = isEdit_ ? id_ : 0, .NAME = edtMainName_->text()}, subGroups)))
        return;
    MyNavi::navi()->closePage(this);
}

void ActivityAddOrEditCategory::removeGroupPopup()
{
    ProductUi::askRemove(guarded([this] {
        // Asked for a group that was never stored too, so a refusal keeps the page open in that
        // case as well.
        if (!ProductUi::mayWriteShared(true))
            return;
        // A group not stored yet matches no row: the page just closes.
        if (ProductUi::landed(id_ == 0 || Category::remove(id_)))
            MyNavi::navi()->closePage(this);
    }));
}

void ActivityAddOrEditCategory::removePopup(MyEditText* field)
{
    QPointer<MyEditText> line(field);
    ProductUi::askRemove(guarded([this, line] {
        if (line == nullptr)
            return;
        // Searched after the answer, since lines may have come or gone while the question was
        // open.
        const auto at = std::find_if(rows_.begin(), rows_.end(), [&line](const SubRow& row) { return row.field == line; });
        if (at == rows_.end())
            return;
        // Stored at once, whether or not the form is saved.
        if (at->id != 0 && (!ProductUi::mayWriteShared(true) || !ProductUi::landed(Category::remove(at->id))))
            return;
        // Taken out of rows_ before draw(), so frame() does not show the field again; the widget
        // itself is deleted later by the event loop.
        rows_.erase(at);
        line->hide();
        line->deleteLater();
        draw();
    }));
}
