/*
 * Edits one movement of goods in or out; an existing row may also belong to a service or an
 * invoice cost. The constructor makes the kept controls, fill() sets them and the state from the
 * stored row or the catalogue, and frame() picks which of them to lay out. The ids decide where
 * name, unit and price come from, with the variant ahead of its product. reference_ holds the
 * catalogue price that the typed fee is compared with to offer a price update. save() gathers
 * everything into one InOutEntry for InOutSave.
 */
#include "pages/stock/ActivityAddOrEditInputOutput.h"

#include "core/Common.h"
#include "core/MyDate.h"
#include "core/S.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/product/InOutSave.h"
#include "data/product/InvoiceCost.h"
#include "data/product/PriceSave.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"
#include "data/product/Service.h"
#include "data/product/Store.h"
#include "kit/MyBtn.h"
#include "kit/MyCheckBox.h"
#include "kit/MyDateView.h"
#include "kit/MyEditText.h"
#include "kit/MyIcons.h"
#include "kit/MyImageView.h"
#include "kit/MyNavi.h"
#include "kit/MyScaffold.h"
#include "pages/product/ProductUi.h"
#include "pages/stock/StockForm.h"

namespace {

// The fallback passed to the unit lookups, and the unit itself while no id is set.
const QString kUnit = QStringLiteral("عدد");

} // namespace

// productId, skuId and input matter for a new row only: with an inOutId, fill() replaces them by
// those of the stored row.
ActivityAddOrEditInputOutput::ActivityAddOrEditInputOutput(qint64 inOutId, qint64 productId, qint64 skuId, bool input,
                                                           QWidget* parent)
    : RecordEditor(InOut::TABLE, InOut::preImageName, inOutId, parent)
    , productId_(productId)
    , skuId_(skuId)
    , input_(input)
{
    const MyEditTextOptions number{.autoFocus = false, .isPrice = true, .max_lenght = 0};
    name_ = form().field(QStringLiteral("نام کالا"), {.autoFocus = false, .readOnly = true});
    sku_ = form().field(QStringLiteral("نام زیرشاخه کالا"), {.autoFocus = false, .onTap = [this] { pickSku(); }, .readOnly = true});
    count_ = form().add(QStringLiteral("edtCount"), QStringLiteral("تعداد"), number);
    fee_ = form().field(QStringLiteral("قیمت") + G::currencyParantez(), number);
    off_ = form().field(QStringLiteral("مبلغ تخفیف") + G::currencyParantez(), number);
    offPercent_ = form().field(QStringLiteral("درصد تخفیف"), number);
    store_ = form().field(QStringLiteral("انبار"), {.autoFocus = false,
                                                  .onTap = [this] { pickStore(); },
                                                  .prefixIconData = MyIcons::store(Qt::black, 20),
                                                  .readOnly = true});
    info_ = form().field(S::more_info(), {.autoFocus = false, .max_lenght = 1000});
    noProfitBox_ = keep(new MyCheckBox(false, [this](bool on) { noProfit_ = on; },
                                       {.title = QStringLiteral("این خروجی شامل سود نمیباشد.")}));
    // Across the row in the fields' margins: its caption wraps only on a narrow window.
    noProfitBox_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    noProfitBox_->setContentsMargins(12, 4, 12, 4);
    unitButton_ = keep(new MyBtn([this] { switchUnit(); }, QString(), {.key = QStringLiteral("unitSwitch"), .type = 6}));

    InOut_i row{.DATE_TIME = MyDate::currentDateTime()};
    if (isEdit())
        row = InOut::getInstance(id());
    // Has to stand between the fields and the date views: it writes into the fields made above,
    // and it sets expiryType_, which the expiry view below takes as its calendar.
    fill(row);
    date_ = keep(new MyDateView(row.DATE_TIME, QStringLiteral("تاریخ و ساعت")));
    expiry_ = keep(new MyDateView(row.EXPIRY_DATE, QStringLiteral("تاریخ انقضا"),
                                  {.dateType = expiryType_,
                                   .onSelect = [this](const QString&, int calendar) { expiryType_ = calendar; },
                                   .onlyDate = true,
                                   .showChanger = true,
                                   .showClearBtn = true}));
    // Connected after fill(), so setting the first fee does not trigger it; frame() calls
    // onFeeChanged() itself.
    connect(fee_, &QLineEdit::textChanged, this, [this] { onFeeChanged(); });
    refresh();
}

void ActivityAddOrEditInputOutput::fill(const InOut_i& row)
{
    double fee = 0;
    if (isEdit()) {
        productId_ = row.PRODUCT_ID;
        skuId_ = row.SKU_ID;
        serviceId_ = row.SERVICE_ID;
        invoiceCostId_ = row.INVOICE_COST_ID;
        // The direction is not stored apart: a row with INPUT 0 opens as an output.
        input_ = row.INPUT > 0;
        sub_ = row.IS_SUB == 1;
        hasSub_ = Product::getZarib(productId_) != 0;
        hasVariants_ = Product::isAdvanced(productId_);
        noProfit_ = row.NO_BENEFIT == 1;
        storeId_ = row.STORE_ID;
        expiryType_ = int(row.EXPIRY_DATE_TYPE);
        fee = row.FEE;
    } else if (skuId_ > 0) {
        // The variant names its product, so a caller need give only the skuId; a productId passed
        // along is overwritten.
        const SKU_i sku = SKU::getInstance(skuId_);
        productId_ = sku.PRODUCT_ID;
        hasVariants_ = true;
        fee = input_ ? sku.BUY_PRICE : sku.SELL_PRICE;
    } else {
        const Product_i product = Product::getInstance(productId_);
        hasSub_ = product.ZARIB != 0;
        hasVariants_ = product.IS_ADVANCED_PRODUCT;
        fee = input_ ? product.BUY_PRICE : product.SELL_PRICE;
    }
    if (!isEdit())
        storeId_ = Store::defStore();
    // Read once ids, direction and unit are settled, as catalogPrice() depends on them all. For an
    // edit this is today's price, not the row's: a row saved at 90 whose product now costs 100
    // offers the price update at once.
    reference_ = catalogPrice();

    QString name;
    if (productId_ > 0)
        name = Product::getName(productId_);
    else if (serviceId_ > 0)
        name = Service::getName(serviceId_);
    else if (invoiceCostId_ > 0)
        name = InvoiceCost::getName(invoiceCostId_);
    // The row's own NAME serves when no id is set or the lookup finds no name.
    name_->setText(name.isEmpty() ? row.NAME : name);
    sku_->setText(skuId_ > 0 ? SKU::getName(skuId_) : QString());
    noProfitBox_->setValue(noProfit_);
    // Remembers that the fee was withheld when the form was filled. save() needs this to tell a
    // field left blank for that reason from a price the user cleared.
    feeMasked_ = feeHidden();
    showFee(fee);
    // The larger of the two is the filled one: INPUT 0 and OUTPUT 3 shows 3.
    count_->setText(isEdit() ? Formater::formater(std::max(row.INPUT, row.OUTPUT)) : QString());
    off_->setText(isEdit() ? Formater::formater(row.OFF) : QString());
    offPercent_->setText(isEdit() ? Formater::formater(row.OFF_PERCENT) : QString());
    info_->setText(row.INFO);
    showUnit();
}

bool ActivityAddOrEditInputOutput::denied() const
{
    return InOutSave::denied(id(), input_);
}

QWidget* ActivityAddOrEditInputOutput::frame()
{
    // Written at each drawing, so pickStore() has only to change storeId_ and draw.
    store_->setText(Store::getName(storeId_));
    QList<QWidget*> children;
    // Controls left out below still exist with their values, and save() reads them all the same.
    if (!input_)
        children << noProfitBox_;
    children << (hasSub_ ? StockForm::beside({name_, unitButton_}) : name_);
    if (hasVariants_ || skuId_ > 0)
        children << sku_;
    // Made with each drawing: a kept control is shown again as it moves in.
    priceButton_ = new MyBtn([this] { updatePrice(); }, QStringLiteral("بروزرسانی قیمت"),
                             {.key = QStringLiteral("updatePrice"), .type = 6});
    // The button is new and its visibility not yet decided, and a redraw alone sends no
    // textChanged.
    onFeeChanged();
    children << count_ << StockForm::beside({fee_, priceButton_}) << StockForm::beside({off_, offPercent_});
    // An existing service or cost row has no productId_ and so gets no store field.
    if (productId_ > 0 || !isEdit())
        children << store_;
    children << date_ << info_;
    if (input_ && productId_ > 0)
        children << expiry_;
    return MyScaffold::getAddEditUi([this] { save(); }, children, this, title(), {.img = PageForm::centred(image())});
}

QString ActivityAddOrEditInputOutput::title() const
{
    if (!isEdit())
        return input_ ? QStringLiteral("ورودی جدید کالا") : QStringLiteral("خروجی جدید کالا");
    if (serviceId_ > 0)
        return QStringLiteral("ویرایش خدمت");
    if (invoiceCostId_ > 0)
        return QStringLiteral("ویرایش هزینه");
    return input_ ? QStringLiteral("ویرایش ورودی کالا") : QStringLiteral("ویرایش خروجی کالا");
}

QString ActivityAddOrEditInputOutput::unitLabel() const
{
    if (productId_ > 0)
        return sub_ ? Product::getSubUnit(productId_, kUnit) : Product::getUnit(productId_, kUnit);
    if (serviceId_ > 0)
        return Service::getUnit(serviceId_, kUnit);
    if (invoiceCostId_ > 0)
        return InvoiceCost::getUnit(invoiceCostId_, kUnit);
    return kUnit;
}

QString ActivityAddOrEditInputOutput::productPriceColumn() const
{
    if (sub_)
        return input_ ? Product::BUY_PRICE_SUB : Product::SELL_PRICE_SUB;
    return input_ ? Product::BUY_PRICE : Product::SELL_PRICE;
}

QString ActivityAddOrEditInputOutput::skuPriceColumn() const
{
    return input_ ? SKU::BUY_PRICE : SKU::SELL_PRICE;
}

double ActivityAddOrEditInputOutput::catalogPrice() const
{
    // The variant is asked first because its row carries a productId_ too; in the other order its
    // own price would never be used. Invoice costs have no catalogue price and end at 0.
    if (skuId_ > 0)
        return SKU::getPrice(skuId_, skuPriceColumn());
    if (productId_ > 0)
        return Product::getPrice(productId_, productPriceColumn());
    if (serviceId_ > 0)
        return Service::getPrice(serviceId_, Service::PRICE);
    return 0;
}

bool ActivityAddOrEditInputOutput::feeHidden() const
{
    // Service and cost rows have neither id, so their fee is always shown.
    if (skuId_ == 0 && productId_ == 0)
        return false;
    // The right has an "own rows" level, so the answer can differ from one record to the next and
    // the id goes along.
    return Access::isDeny(QStringLiteral("view_buy_price"), skuId_ > 0 ? skuId_ : productId_);
}

void ActivityAddOrEditInputOutput::showFee(double fee)
{
    // Left empty and not 0, because save() asks to keep the stored fee only when the field is
    // empty.
    fee_->setText(feeHidden() ? QString() : Formater::formater(fee));
}

void ActivityAddOrEditInputOutput::showUnit()
{
    form().relabel(QStringLiteral("edtCount"), QStringLiteral("تعداد") + QStringLiteral(" (") + unitLabel() + u')');
    // The caption names the unit a tap leads to, not the present one.
    unitButton_->setCaption(sub_ ? QStringLiteral("تغییر به واحد اصلی") : QStringLiteral("تغییر به واحد فرعی"));
}

void ActivityAddOrEditInputOutput::onFeeChanged()
{
    const double fee = Test::tDouble(fee_->text());
    // With a reference of 100, a fee of 120 shows the button, while 100 or an empty field hides
    // it. An empty field thus cannot be offered as a new catalogue price.
    if (priceButton_ != nullptr)
        priceButton_->setVisible(fee != 0 && fee != reference_ && invoiceCostId_ == 0);
}

bool ActivityAddOrEditInputOutput::priceButtonShown() const
{
    // Asks isHidden(), since isVisible() is also false while the window itself is not on the
    // screen.
    return priceButton_ != nullptr && !priceButton_->isHidden();
}

void ActivityAddOrEditInputOutput::switchUnit()
{
    // Flipped first, as the price column and the unit label both follow sub_. A fee typed before
    // is replaced by the price of the other unit; the count is not converted, so 12 stays 12.
    sub_ = !sub_;
    showFee(Product::getPrice(productId_, productPriceColumn()));
    showUnit();
}

void ActivityAddOrEditInputOutput::updatePrice()
{
    const double fee = Test::tDouble(fee_->text());
    // Same order of ids as in catalogPrice(), so the price is written to the place the reference
    // was read from.
    const QString column = skuId_ > 0 ? skuPriceColumn() : productId_ > 0 ? productPriceColumn() : Service::PRICE;
    // After a failed write reference_ stays as it was, and the button remains for another try.
    if (!ProductUi::landed(PriceSave::write({.product_id = productId_, .sku_id = skuId_, .service_id = serviceId_}, column, fee)))
        return;
    // Fee and reference are now equal, which makes onFeeChanged() hide the button.
    reference_ = fee;
    onFeeChanged();
}

void ActivityAddOrEditInputOutput::pickSku()
{
    Common::openActivity(MyNavi::knownPages().select({.kind = SKU::TABLE, .onPicked = guarded([this](const QList<qint64>& chosen) {
                               // An empty choice leaves the variant and the fee untouched.
                               if (chosen.isEmpty())
                                   return;
                               skuId_ = chosen.first();
                               sku_->setText(SKU::getName(skuId_));
                               // A hidden buy price shows as 0 here, not as an empty field.
                               fee_->setText(feeHidden() ? QStringLiteral("0")
                                                         : Formater::formater(SKU::getPrice(skuId_, skuPriceColumn())));
                               draw();
                           }), .product_id = productId_}));
}

void ActivityAddOrEditInputOutput::pickStore()
{
    Common::openActivity(MyNavi::knownPages().select({.kind = Store::TABLE, .onPicked = guarded([this](const QList<qint64>& chosen) {
                               if (chosen.isEmpty())
                                   return;
                               // Only the first pick counts; the drawing then puts the store's
                               // name into the field.
                               storeId_ = chosen.first();
                               draw();
                           })}));
}

void ActivityAddOrEditInputOutput::save()
{
    // Direction and quantity travel beside the row, whose INPUT and OUTPUT are not set here.
    // keepFee is true only if the fee was withheld at the start and nothing was entered since:
    // typing 50 into the blank field sends 50 as the new fee.
    const InOutEntry entry{.row = {.ID = id(),
                                   .PRODUCT_ID = productId_,
                                   .SKU_ID = skuId_,
                                   .STORE_ID = storeId_,
                                   .NAME = name_->text(),
                                   .FEE = Test::tDouble(fee_->text()),
                                   .OFF = Test::tDouble(off_->text()),
                                   .OFF_PERCENT = Test::tDouble(offPercent_->text()),
                                   .IS_SUB = sub_ ? 1 : 0,
                                   .NO_BENEFIT = noProfit_ ? 1 : 0,
                                   .EXPIRY_DATE = expiry_->text(),
                                   .EXPIRY_DATE_TYPE = expiryType_,
                                   .DATE_TIME = date_->text(),
                                   .INFO = info_->text()},
                           .input = input_,
                           .quantity = Test::tDouble(count_->text()),
                           .hasVariants = hasVariants_,
                           .keepFee = feeMasked_ && fee_->text().isEmpty()};
    const SaveResult saved = isEdit() ? InOutSave::update(entry) : InOutSave::insert(entry);
    finish(saved);
}
