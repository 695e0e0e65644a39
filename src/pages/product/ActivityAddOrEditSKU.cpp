/*
 * Edits one SKU of a product with variants, in a form that takes its attributes and unit from the
 * parent product. load() turns the product's attribute list into slots_, each pairing an attribute
 * with its chosen value, and then lays the stored SKU over them. attributesSection() shows the
 * slots, openValues() lists the values for one, chooseValue() writes the pick back and redraws,
 * and record() encodes the slots for storing. The other input lives in form() under field names,
 * and save() reads it only once its checks have passed, apart from what the checks themselves
 * need.
 */
#include "pages/product/ActivityAddOrEditSKU.h"

#include "core/Common.h"
#include "data/Access.h"
#include "data/Formater.h"
#include "data/product/Product.h"
#include "data/product/ProductSave.h"
#include "data/product/SKU.h"
#include "data/product/SKU_Attribute.h"
#include "data/product/SKU_Value.h"
#include "kit/BottomSheetStruct.h"
#include "kit/MyColors.h"
#include "kit/MyEditText.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyIcons.h"
#include "kit/MyImageView.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"
#include "pages/product/ActivityAddOrEditProduct_advanced.h"
#include "pages/product/OnlineShopSection.h"
#include "pages/product/ProductUi.h"
#include "pages/product/SaveWarnings.h"

// skuId decides the mode: 0 starts a blank SKU under productId, and a positive one is edited or,
// with copy set, used as the source of a new one. For skuId 40 with copy, sourceId_ is 40 and id()
// is 0, and the productId argument is ignored.
ActivityAddOrEditSKU::ActivityAddOrEditSKU(qint64 productId, qint64 skuId, bool copy, QWidget* parent)
    : RecordEditor(SKU::TABLE, SKU::preImageName, copy ? 0 : skuId, parent, skuId)
    // An edited or copied SKU goes by its own product.
    , productId_(skuId > 0 ? SKU::getProuctId(skuId) : productId)
    , sourceId_(skuId)
    , warnings_(new SaveWarnings(this))
    , online_(std::make_unique<OnlineShopSection>(form(), [this] { draw(); }))
{
    form().add(QStringLiteral("edtName"), QStringLiteral("نام کالا"), {});
    form().add(QStringLiteral("edtCode"), QStringLiteral("کد کالا"), {.autoFocus = false});
    // Left without labels here, as load() composes them with the product's unit. There are no
    // "_sub" twins, since this form has no sub-unit.
    for (const QString& name : {QStringLiteral("edtFirstInventory"), QStringLiteral("edtBuyPrice"),
                                QStringLiteral("edtSellPrice"), QStringLiteral("edtSellPrice2")})
        form().add(name, QString(), {.autoFocus = false, .isPrice = true});
    ProductUi::infoAndBarcodeFields(form());
    form().add(QStringLiteral("edtMinExpire"), QStringLiteral("حداقل روز برای هشدار تاریخ انقضا"), {.autoFocus = false});
    form().add(QStringLiteral("edtMinInventory"), QStringLiteral("حداقل موجودی"), {.autoFocus = false});
    refresh();
}

ActivityAddOrEditSKU::~ActivityAddOrEditSKU() = default;

// Turns the product's stored list into empty slots, in the order it is read: "#3#5" gives {3, 0}
// and {5, 0}. Value 0 means that nothing is chosen yet, and attributesSection() relies on that.
QList<ActivityAddOrEditSKU::Slot> ActivityAddOrEditSKU::slotsOf(const QString& variables)
{
    QList<Slot> result;
    for (const qint64 attribute : ActivityAddOrEditProduct_advanced::readVariables(variables))
        result.append({.attribute = attribute, .value = 0});
    return result;
}

bool ActivityAddOrEditSKU::denied() const
{
    // Both rights are asked for the parent product, as a new or copied SKU has no identifier of
    // its own.
    return Access::isDeny(isEdit() ? QStringLiteral("edit_product") : QStringLiteral("add_product"), productId_);
}

void ActivityAddOrEditSKU::load()
{
    // The product is read first, even for a blank SKU: the labels need its unit, and the slots
    // must exist before stored pairs can be matched to them. The unit cannot be typed on this
    // page, so the labels need no renewal at each frame().
    const Product_i product = Product::getInstance(productId_);
    slots_ = slotsOf(product.VARIABLES);
    // The unit follows the product.
    const QString suffix = QStringLiteral(" (") + (product.UNIT.isEmpty() ? QStringLiteral("عدد") : product.UNIT) + u')';
    const QList<std::pair<QString, QString>> labels{{QStringLiteral("edtFirstInventory"), QStringLiteral("موجودی اولیه")},
                                                    {QStringLiteral("edtBuyPrice"), QStringLiteral("قیمت خرید")},
                                                    {QStringLiteral("edtSellPrice"), QStringLiteral("قیمت فروش")},
                                                    {QStringLiteral("edtSellPrice2"), QStringLiteral("قیمت فروش دوم")}};
    for (const auto& [name, label] : labels)
        form().relabel(name, label + suffix);
    if (sourceId_ <= 0)
        return;
    const SKU_i sku = SKU::getInstance(sourceId_);
    form().fill({{QStringLiteral("edtName"), sku.NAME},
                  {QStringLiteral("edtCode"), sku.SKU_CODE},
                  {QStringLiteral("edtInfo"), sku.INFO},
                  {QStringLiteral("edtInvoiceInfo"), sku.INVOICE_INFO},
                  {QStringLiteral("edtBarCode"), sku.BAR_CODE}});
    form().fillNumbers({{QStringLiteral("edtBuyPrice"), sku.BUY_PRICE},
                         {QStringLiteral("edtSellPrice"), sku.SELL_PRICE},
                         {QStringLiteral("edtSellPrice2"), sku.SELL_PRICE2},
                         {QStringLiteral("edtMinExpire"), sku.MIN_EXPIRE},
                         {QStringLiteral("edtMinInventory"), sku.MIN_INVENTORY}});
    online_->load(sku.IS_ONLINE, sku.ONLINE_INFO, Formater::formater(sku.ONLINE_OFF), sku.ONLINE_KEY_VALUE);
    // Pairs of attributes the product no longer lists find no slot.
    for (const AttributeStruct& pair : AttributeStruct::decode(sku.ATTRIBUTES)) {
        // With slots for attributes 3 and 5 and stored pairs 3→11 and 7→20, the result is {3, 11}
        // and {5, 0}. The pair for 7 is dropped, and the next save writes the SKU without it,
        // since record() encodes the slots alone.
        for (Slot& slot : slots_) {
            if (slot.attribute == pair.a)
                slot.value = pair.b;
        }
    }
}

QWidget* ActivityAddOrEditSKU::frame()
{
    QList<QWidget*> children{field(QStringLiteral("edtName")), field(QStringLiteral("edtCode"))};
    if (!isEdit())
        children.append(field(QStringLiteral("edtFirstInventory")));
    for (const QString& name : {QStringLiteral("edtBuyPrice"), QStringLiteral("edtSellPrice"), QStringLiteral("edtSellPrice2")})
        children.append(field(name));
    QList<QWidget*> more;
    for (const QString& name : {QStringLiteral("edtInfo"), QStringLiteral("edtInvoiceInfo"), QStringLiteral("edtBarCode"),
                                QStringLiteral("edtMinExpire"), QStringLiteral("edtMinInventory")})
        more.append(field(name));
    children.append(new MyExpandLayout(more, QStringLiteral("اطلاعات تکمیلی")));
    children.append(attributesSection());
    children.append(online_->section(form().value(QStringLiteral("edtSellPrice"))));
    return MyScaffold::getAddEditUi([this] { save(); }, children, this,
                                    isEdit() ? QStringLiteral("ویرایش زیرشاخه") : QStringLiteral("افزودن زیرشاخه"),
                                    {.img = ProductUi::centred(image())});
}

QWidget* ActivityAddOrEditSKU::attributesSection()
{
    QList<QWidget*> children;
    for (int i = 0; i < slots_.size(); ++i) {
        const Slot& slot = slots_.at(i);
        // The tap handler captures the index by value, because it runs after the loop has ended.
        auto* value = ProductUi::field(SKU_Attribute::getName(slot.attribute),
                                       {.autoFocus = false, .onTap = [this, i] { openValues(i); }, .readOnly = true});
        value->setObjectName(QStringLiteral("slot_%1").arg(i));
        // An empty slot shows a blank field, with no name looked up for value 0.
        value->setText(slot.value == 0 ? QString() : SKU_Value::getName(slot.value));
        children.append(value);
    }
    return new MyExpandLayout(children, QStringLiteral("ویژگیها"));
}

void ActivityAddOrEditSKU::openValues(int slot)
{
    if (slot < 0 || slot >= slots_.size())
        return;
    const qint64 attribute = slots_.at(slot).attribute;
    // Type 1 marks a colour attribute: its entries get an edge painted from the value's
    // COLOR_CODE, while those of other types have none.
    const bool colour = SKU_Attribute::getType(attribute) == 1;
    QList<BottomSheetStruct> entries;
    for (const SKU_Value_i& value : SKU_Value::ofAttribute(attribute)) {
        const qint64 id = value.ID;
        const auto choose = guarded([this, slot, id] { chooseValue(slot, id); });
        // The list is popped before the choice is applied, so the redraw in chooseValue() comes
        // after the list has been told to close. `choose` is held by copy because the loop's own
        // variable is gone by the time of the tap.
        BottomSheetStruct entry{.title = value.NAME, .onTap = [choose] {
                                    MyNavi::navi()->pop();
                                    choose();
                                }};
        if (colour)
            entry.edgeColor = MyColors::colorFromHex(value.COLOR_CODE);
        entries.append(entry);
    }
    MyPopup::listAlert(entries, {.title = QStringLiteral("مقادیر"), .title_icon = MyIcons::list(MyColors::text_always_white(), 18)});
}

// The index was captured when the list opened and is used only at the tap, so it is checked again
// here. The pick stays in slots_ until save() stores it.
void ActivityAddOrEditSKU::chooseValue(int slot, qint64 value)
{
    if (slot < 0 || slot >= slots_.size())
        return;
    slots_[slot].value = value;
    draw();
}

void ActivityAddOrEditSKU::save()
{
    const std::optional<ProductNames> names = ProductUi::typedNames(form());
    if (!names)
        return;
    // The name lookup is given the parent product, so names are compared within its family. The
    // barcode lookup gets 0 as the product and id() as the SKU, the reverse of the simple
    // product's page, because here the record being edited is a SKU.
    const bool passed = warnings_->passed(
        {.nameTaken = [&] { return SKU::isSkuExistByName(names->name, productId_, id()); },
         .zeroPrice = [&] { return ProductUi::zeroOpeningPrice(form(), isEdit()); },
         // Neither the SKU's own product nor the edited SKU counts as a duplicate of its code.
         .codeTaken =
             [&] {
                 return !names->code.isEmpty()
                     && Product::isProductExistByCode(names->code, productId_, {.sku_id = id()});
             },
         .barcodeTaken =
             [&] { return !names->barcode.isEmpty() && Product::isProductExistByBarCode(names->barcode, 0, id()); }},
        guarded([this] { save(); }));
    if (!passed)
        return;
    // Opening stock is passed on insert alone; an edit does not show the field and sends no
    // options.
    finish(isEdit() ? ProductSave::update(record())
                    : ProductSave::insert(record(), {.opening = form().value(QStringLiteral("edtFirstInventory"))}));
}

SKU_i ActivityAddOrEditSKU::record() const
{
    // Slots with no choice are passed on too, with value 0, so the pairs follow the product's
    // present attribute list.
    QList<AttributeStruct> pairs;
    for (const Slot& slot : slots_)
        pairs.append({.a = slot.attribute, .b = slot.value});
    SKU_i sku{.ID = id(),
              .PRODUCT_ID = productId_,
              .NAME = form().text(QStringLiteral("edtName")),
              .SKU_CODE = form().text(QStringLiteral("edtCode")),
              .ATTRIBUTES = AttributeStruct::encode(pairs),
              .BUY_PRICE = form().value(QStringLiteral("edtBuyPrice")),
              .SELL_PRICE = form().value(QStringLiteral("edtSellPrice")),
              .SELL_PRICE2 = form().value(QStringLiteral("edtSellPrice2")),
              .INVOICE_INFO = form().text(QStringLiteral("edtInvoiceInfo")),
              .BAR_CODE = Common::faToEn(form().text(QStringLiteral("edtBarCode"))),
              .MIN_INVENTORY = form().value(QStringLiteral("edtMinInventory")),
              .MIN_EXPIRE = form().value(QStringLiteral("edtMinExpire")),
              .INFO = form().text(QStringLiteral("edtInfo"))};
    online_->fill(sku);
    return sku;
}
