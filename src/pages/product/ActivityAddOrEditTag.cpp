/*
 * Builds a two-field form for a product tag and writes the result back. The id picks between
 * adding and editing, and the constructor creates both fields before refresh(), because load()
 * fills them and frame() lays them out. Saving and removing both ask ProductUi about the right to
 * write first, then close the page once the write has landed, so a refused or failed one leaves
 * the input on screen.
 */
#include "pages/product/ActivityAddOrEditTag.h"

#include <QPointer>
#include <QToolButton>

#include "core/Common.h"
#include "data/product/CategorySave.h"
#include "data/product/ProductCategory.h"
#include "data/product/TagSave.h"
#include "kit/MyColors.h"
#include "kit/MyEditText.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyScaffold.h"
#include "kit/tag_selector/MyEmojiPicker.h"
#include "pages/product/ProductUi.h"

ActivityAddOrEditTag::ActivityAddOrEditTag(qint64 id, QWidget* parent)
    : Activity(parent)
    , id_(id)
    , isEdit_(id > 0)
    , form_(body())
{
    QList<QAbstractButton*> nameButtons;
    if (isEdit_)
        nameButtons.append(ProductUi::deleteButton([this] { removePopup(); }));
    edtName_ = form_.field(QStringLiteral("نام تگ"), {.left_icons = nameButtons, .prefixIconData = MyIcons::sale_tag(Qt::black)});
    edtEmoji_ = form_.field(QStringLiteral("ایموجی"), {.autoFocus = false,
                                                      .fontSize = 24,
                                                      .onTap = [this] { openEmojiPicker(); },
                                                      .prefixIconData = MyIcons::emoji(Qt::black)});
    refresh();
}

void ActivityAddOrEditTag::load()
{
    if (!isEdit_)
        return;
    const ProductCategory_i tag = ProductCategory::getInstance(id_);
    // A removed tag opens empty.
    if (tag.REMOVE == 0) {
        edtName_->setText(tag.NAME);
        edtEmoji_->setText(tag.EMOJI);
    }
}

QWidget* ActivityAddOrEditTag::frame()
{
    return MyScaffold::getAddEditUi([this] { save(); }, {edtName_, edtEmoji_}, this,
                                    isEdit_ ? QStringLiteral("ویرایش تگ") : QStringLiteral("افزودن تگ جدید"));
}

void ActivityAddOrEditTag::openEmojiPicker()
{
    // The picker is opened as a page of its own, so the field may be gone when an emoji is chosen;
    // QPointer then reads as null and the choice is dropped.
    QPointer<MyEditText> field(edtEmoji_);
    Common::openActivity(new MyEmojiPicker([field](const QString& emoji) {
        if (field != nullptr)
            field->setText(emoji);
    }));
}

void ActivityAddOrEditTag::save()
{
    const QString name = edtName_->text();
    const QString emoji = edtEmoji_->text();
    // One of the two is enough: an emoji without a name passes, and just the pair of empty fields
    // is turned away.
    if (name.isEmpty() && emoji.isEmpty()) {
        ProductUi::attention(QStringLiteral("نام تگ وارد نشده است."));
        return;
    }
    if (!ProductUi::mayWriteShared(isEdit_)
        || !ProductUi::landed(TagSave::save({.ID = isEdit_ ? id_ : 0, .NAME = name, .EMOJI = emoji})))
        return;
    MyNavi::navi()->closePage(this);
}

void ActivityAddOrEditTag::removePopup()
{
    ProductUi::askRemove(guarded([this] {
        if (!ProductUi::mayWriteShared(true))
            return;
        if (ProductUi::landed(CategorySave::remove(id_)))
            MyNavi::navi()->closePage(this);
    }));
}
