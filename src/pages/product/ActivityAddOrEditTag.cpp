#include "pages/product/ActivityAddOrEditTag.h"

#include <QPointer>
#include <QToolButton>

#include "core/Common.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/DB.h"
#include "data/product/ProductCategory.h"
#include "kit/MyColors.h"
#include "kit/MyEditText.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyScaffold.h"
#include "kit/tag_selector/MyEmojiPicker.h"
#include "pages/product/FrameHost.h"
#include "pages/product/ProductUi.h"

ActivityAddOrEditTag::ActivityAddOrEditTag(qint64 id, QWidget* parent)
    : Activity(parent)
    , id_(id)
    , isEdit_(id > 0)
    , host_(new FrameHost(this))
{
    QList<QAbstractButton*> nameButtons;
    if (isEdit_)
        nameButtons.append(ProductUi::deleteButton([this] { removePopup(); }));
    edtName_ = ProductUi::field(QStringLiteral("نام تگ"),
                                {.left_icons = nameButtons, .prefixIconData = MyIcons::sale_tag(Qt::black)});
    edtEmoji_ = ProductUi::field(QStringLiteral("ایموجی"), {.autoFocus = false,
                                                            .fontSize = 24,
                                                            .onTap = [this] { openEmojiPicker(); },
                                                            .prefixIconData = MyIcons::emoji(Qt::black)});
    if (isEdit_) {
        const QVariantMap row = DB::queryRow(QStringLiteral("SELECT name, emoji FROM product_category "
                                                            "WHERE product_category_id = ? AND remove = 0"),
                                             {id_}).value_or(QVariantMap{});
        edtName_->setText(Test::tString(row, ProductCategory::NAME));
        edtEmoji_->setText(Test::tString(row, ProductCategory::EMOJI));
    }
    host_->keep(edtName_);
    host_->keep(edtEmoji_);
    draw();
}

void ActivityAddOrEditTag::draw()
{
    host_->draw([this] {
        return MyScaffold::getAddEditUi([this] { save(); }, {edtName_, edtEmoji_}, this,
                                        isEdit_ ? QStringLiteral("ویرایش تگ") : QStringLiteral("افزودن تگ جدید"));
    });
}

void ActivityAddOrEditTag::openEmojiPicker()
{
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
    if (name.isEmpty() && emoji.isEmpty()) {
        ProductUi::attention(QStringLiteral("نام تگ وارد نشده است."));
        return;
    }
    if (!ProductUi::mayWriteShared(isEdit_))
        return;
    const bool saved = isEdit_
        ? DB::update(ProductCategory::TABLE, {{ProductCategory::NAME, name}, {ProductCategory::EMOJI, emoji}},
                     {{ProductCategory::ID, id_}}, true)
        : DB::insert(ProductCategory::TABLE,
                     {{ProductCategory::ID, DB::generateRandomNumber(ProductCategory::TABLE)},
                      {ProductCategory::TYPE, ProductCategory::TAG},
                      {ProductCategory::NAME, name},
                      {ProductCategory::EMOJI, emoji}},
                     true) != 0;
    if (!ProductUi::landed(saved))
        return;
    MyNavi::navi()->closePage(this);
}

void ActivityAddOrEditTag::removePopup()
{
    QPointer<ActivityAddOrEditTag> self(this);
    ProductUi::askRemove([self] {
        if (self == nullptr || !ProductUi::mayWriteShared(true))
            return;
        if (ProductCategory::remove(self->id_))
            MyNavi::navi()->closePage(self);
    });
}
