/*
 * Runs the form for a parent product, whose variants are defined later as SKUs. Name, unit and tax
 * live in form fields; groups, tags and attribute ids live in members that change through
 * setGroups() and setAttributes(), each followed by a redraw. save() checks the name, lets
 * SaveWarnings compare it, then inserts or updates through ProductSave and ends with finish().
 * After a successful insert it reports the new id and opens the product's page.
 */
#include "pages/product/ActivityAddOrEditProduct_advanced.h"

#include "core/Common.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/product/Product.h"
#include "data/product/ProductSave.h"
#include "data/product/SKU_Attribute.h"
#include "kit/MyColors.h"
#include "kit/MyEditText.h"
#include "kit/MyHelpBox.h"
#include "kit/MyIcons.h"
#include "kit/MyImageView.h"
#include "kit/MyNavi.h"
#include "kit/MyScaffold.h"
#include "pages/product/ProductUi.h"
#include "pages/product/SaveWarnings.h"

ActivityAddOrEditProduct_advanced::ActivityAddOrEditProduct_advanced(qint64 productId,
                                                                     std::function<void(qint64)> onSaved, QWidget* parent)
    : RecordEditor(Product::TABLE, Product::preImageName, productId, parent)
    , onSaved_(std::move(onSaved))
    , warnings_(new SaveWarnings(this))
    , edtName_(form().field(QStringLiteral("نام کالا")))
    , edtUnit_(form().field(QStringLiteral("واحد شمارش"), {.autoFocus = false}))
    , edtTax_(form().field(QStringLiteral("درصد مالیات بر ارزش افزوده"), {.autoFocus = false, .isPrice = true}))
{
    refresh();
}

// Adding and editing are separate rights, chosen by whether the form has a product already.
bool ActivityAddOrEditProduct_advanced::denied() const
{
    return Access::isDeny(isEdit() ? QStringLiteral("edit_product") : QStringLiteral("add_product"), id());
}

void ActivityAddOrEditProduct_advanced::load()
{
    // A new product keeps empty fields, no groups and no attributes.
    if (!isEdit())
        return;
    const Product_i p = Product::getInstance(id());
    edtName_->setText(p.NAME);
    edtUnit_->setText(p.UNIT);
    edtTax_->setText(ProductSave::numberText(p.TAX));
    mainGroup_ = p.MAIN_GROUP;
    subGroup_ = p.SUB_GROUP;
    tags_ = p.TAGS;
    selectedVariableArray_ = readVariables(p.VARIABLES);
}

// Each id is written with a # in front: 3 and 7 become "#3#7", and an empty list becomes an empty
// text. readVariables() reads this form back, so the two must change together.
QString ActivityAddOrEditProduct_advanced::variablesText(const QList<qint64>& ids)
{
    QString text;
    for (const qint64 id : ids)
        text += u'#' + QString::number(id);
    return text;
}

QList<qint64> ActivityAddOrEditProduct_advanced::readVariables(const QString& text)
{
    QList<qint64> ids;
    // "#3#7" splits into an empty piece, "3" and "7"; the test for ids above 0 keeps 3 and 7.
    // Order and duplicates are left as they are in the text.
    for (const QString& piece : text.split(u'#')) {
        const qint64 id = Test::tInt(piece);
        if (id > 0)
            ids.append(id);
    }
    return ids;
}

// For display only: the names are looked up on each call, while the ids are what save() stores.
QString ActivityAddOrEditProduct_advanced::attributesText() const
{
    QStringList names;
    for (const qint64 id : selectedVariableArray_)
        names.append(SKU_Attribute::getName(id));
    return names.join(QStringLiteral(" - "));
}

void ActivityAddOrEditProduct_advanced::setGroups(qint64 group, qint64 subGroup, const QList<qint64>& tags)
{
    // The three values change together before the one redraw, so the group field is never built
    // from a mix of old and new.
    mainGroup_ = group;
    subGroup_ = subGroup;
    tags_ = tags;
    draw();
}

void ActivityAddOrEditProduct_advanced::setAttributes(const QList<qint64>& ids)
{
    selectedVariableArray_ = ids;
    draw();
}

void ActivityAddOrEditProduct_advanced::openAttributes()
{
    // Without a page in this role a tap does nothing. The current ids go along so the chooser
    // knows the present selection, and its answer replaces the whole list.
    if (const auto& role = MyNavi::knownPages().selectAttributes)
        Common::openActivity(role(guarded([this](const QList<qint64>& ids) { setAttributes(ids); }), selectedVariableArray_));
}

QWidget* ActivityAddOrEditProduct_advanced::frame()
{
    // This field and the attributes field are made anew on each draw from the members, which is
    // why the setters only store and redraw. Name, unit and tax are kept as members, so their
    // typed text survives.
    QWidget* group = ProductUi::groupField(mainGroup_, subGroup_, tags_,
                                           guarded([this](qint64 main, qint64 sub, const QList<qint64>& tags) {
                                               setGroups(main, sub, tags);
                                           }));
    // Read-only, so the text cannot drift from the chosen ids; a tap opens the chooser instead.
    auto* attributes = ProductUi::field(QStringLiteral("ویژگی کالا"),
                                        {.autoFocus = false, .onTap = [this] { openAttributes(); }, .readOnly = true});
    attributes->setObjectName(QStringLiteral("edtAtrtributes"));
    attributes->setText(attributesText());
    QList<QWidget*> children{edtName_, group, edtUnit_, edtTax_,
                             ProductUi::note(QStringLiteral("از فیلد پایین میتوانید برای کالای خود ویژگی انتخاب کنید.مانند "
                                                            "رنگ، سایز، حجم و …"),
                                             true),
                             attributes};
    // The hint about defining SKUs after saving is shown only while adding.
    if (!isEdit()) {
        children.append(new MyHelpBox(
            {.text = QStringLiteral("راهنما"),
             .icon = MyIcons::help(MyColors::text_black()),
             .lines = QStringList{QStringLiteral("بعد از ثبت کالای پیشرفته میتوانید زیرشاخه (SKU) تعریف کنید."),
                                  QStringLiteral("برای هر نوع کالا یک زیرشاخه باید تعریف شود."),
                                  QStringLiteral("برای مثال اگر کالای پیشرفته بلوز باشد زیرشاخه ها به شکل زیر تعریف میشود:"),
                                  QStringLiteral("بلوز سایز 40 رنگ آبی - بلوز سایز 41 رنگ سفید و ...")}}));
    }
    return MyScaffold::getAddEditUi([this] { save(); }, children, this,
                                    isEdit() ? QStringLiteral("ویرایش کالا") : QStringLiteral("افزودن کالای پیشرفته"),
                                    {.img = ProductUi::centred(image())});
}

void ActivityAddOrEditProduct_advanced::save()
{
    const QString name = edtName_->text();
    if (name.isEmpty()) {
        ProductUi::attention(QStringLiteral("نام کالا وارد نشده است."));
        return;
    }
    // A parent has no price, code or barcode of its own: only its name is compared.
    const auto none = [] { return false; };
    // When this is not passed the save stops below; the callback can start save() again from the
    // top, which reads the fields afresh. The name check captures the local name by reference, so
    // it must be run before save() returns.
    const bool passed = warnings_->passed({.nameTaken = [&] { return Product::isProductExistByName(name, id()); },
                                           .zeroPrice = none,
                                           .codeTaken = none,
                                           .barcodeTaken = none},
                                          guarded([this] { save(); }));
    if (!passed)
        return;
    const Product_i product{.ID = id(),
                            .NAME = edtName_->text(),
                            .MAIN_GROUP = mainGroup_,
                            .SUB_GROUP = subGroup_,
                            .TAGS = tags_,
                            .VARIABLES = variablesText(selectedVariableArray_),
                            .UNIT = edtUnit_->text()};
    // The tax travels as typed text in the options, and the product record above leaves TAX unset.
    const ProductSaveOptions options{.parent = true, .typedTax = edtTax_->text()};
    // Taken before finish(), after which the form may be gone and isEdit() could not be asked.
    const bool added = !isEdit();
    const SaveResult saved = added ? ProductSave::insert(product, options) : ProductSave::update(product, options);
    // Once the form is closed (it may be gone by then), a new product's page opens on top.
    const std::function<void(qint64)> onSaved = onSaved_;
    // From here on only locals are used: the copied callback, added and saved.
    finish(saved);
    // An edit or a failed save ends here, without callback or product page.
    if (!added || !saved.ok())
        return;
    // The callback hears of the new id before the product's page opens.
    if (onSaved)
        onSaved(saved.id);
    Product::view(saved.id);
}
