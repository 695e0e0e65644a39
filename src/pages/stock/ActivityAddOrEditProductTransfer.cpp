/*
 * Runs the form that creates or edits one stock transfer between two stores. The constructor
 * builds the widgets, fill() loads them once from the stored row or from the given product or SKU,
 * and frame() lays the same widgets out on each draw. The chosen SKU, stores and unit live in
 * skuId_, the two store ids and sub_; the texts beside them are display only. The pickers and the
 * unit switch change that state, and save() joins it with the typed count, date and info into one
 * entry for TransferSave.
 */
#include "pages/stock/ActivityAddOrEditProductTransfer.h"

#include "core/Common.h"
#include "core/MyDate.h"
#include "core/S.h"
#include "core/Test.h"
#include "data/Formater.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"
#include "data/product/Store.h"
#include "data/product/TransferSave.h"
#include "kit/MyNavi.h"
#include "kit/MyBtn.h"
#include "kit/MyCrop2.h"
#include "kit/MyDateView.h"
#include "kit/MyEditText.h"
#include "kit/MyIcons.h"
#include "kit/MyImageView.h"
#include "kit/MyScaffold.h"
#include "pages/stock/StockForm.h"

namespace {

const QString kUnit = QStringLiteral("عدد");
// Key of the count field, under which showUnit() finds it again to change its label.
const QString kCount = QStringLiteral("edtCount");

} // namespace

// The fields, unitButton_ and date_ have to exist before fill() runs, because it writes into them,
// and fill() has to run before refresh(), because frame() picks its children from the flags set
// there.
ActivityAddOrEditProductTransfer::ActivityAddOrEditProductTransfer(qint64 transferId, qint64 productId, qint64 skuId,
                                                                   QWidget* parent)
    : RecordEditor(InOut::TABLE, InOut::preImageName, transferId, parent)
    , productId_(productId)
    , skuId_(skuId)
{
    // A picture cropped for an earlier page must not be stored with this transfer.
    MyCrop2::clearCropFile();
    PageForm& fields = form();
    name_ = fields.field(QStringLiteral("نام کالا"), {.autoFocus = false, .readOnly = true});
    sku_ = fields.field(QStringLiteral("نام زیرشاخه کالا"), {.autoFocus = false, .onTap = [this] { pickSku(); }, .readOnly = true});
    count_ = fields.add(kCount, QStringLiteral("تعداد"), {.autoFocus = false, .isPrice = true, .max_lenght = 0});
    const auto storeField = [&fields, this](const QString& label, bool from) {
        return fields.field(label, {.autoFocus = false,
                                    .onTap = [this, from] { pickStore(from); },
                                    .prefixIconData = MyIcons::store(Qt::black, 20),
                                    .readOnly = true});
    };
    fromStore_ = storeField(QStringLiteral("انبار مبدا"), true);
    toStore_ = storeField(QStringLiteral("انبار مقصد"), false);
    info_ = fields.field(S::more_info(), {.autoFocus = false, .max_lenght = 1000});
    // Created without a caption; showUnit(), reached through fill(), gives it one.
    unitButton_ = keep(new MyBtn([this] { switchUnit(); }, QString(), {.key = QStringLiteral("unitSwitch"), .type = 6}));
    date_ = keep(new MyDateView(MyDate::currentDateTime(), QStringLiteral("تاریخ و ساعت")));
    fill();
    refresh();
}

void ActivityAddOrEditProductTransfer::fill()
{
    if (isEdit()) {
        const InOut_i row = InOut::getInstance(id());
        productId_ = row.PRODUCT_ID;
        skuId_ = row.SKU_ID;
        fromStoreId_ = row.FROM_STORE_ID;
        toStoreId_ = row.STORE_ID;
        sub_ = row.IS_SUB == 1;
        hasSub_ = Product::getZarib(productId_) != 0;
        hasVariants_ = Product::isAdvanced(productId_);
        const QString name = Product::getName(productId_);
        // The current catalogue name wins; the name kept in the row is used when the catalogue
        // returns an empty one.
        name_->setText(name.isEmpty() ? row.NAME : name);
        // The larger of the two columns is the amount moved: INPUT 5 with OUTPUT 0 shows 5, and so
        // does the reverse.
        count_->setText(Formater::formater(std::max(row.INPUT, row.OUTPUT)));
        date_->setText(row.DATE_TIME);
        info_->setText(row.INFO);
    } else {
        if (skuId_ > 0) {
            // A SKU decides its own product, so the productId given to the constructor is replaced
            // here.
            productId_ = SKU::getInstance(skuId_).PRODUCT_ID;
            hasVariants_ = true;
        } else {
            const Product_i product = Product::getInstance(productId_);
            hasSub_ = product.ZARIB != 0;
            hasVariants_ = product.IS_ADVANCED_PRODUCT;
        }
        name_->setText(Product::getName(productId_));
        // Only the source is preset; the destination id stays 0 and its field blank until a store
        // is picked.
        fromStoreId_ = Store::defStore();
    }
    sku_->setText(skuId_ > 0 ? SKU::getName(skuId_) : QString());
    showUnit();
}

// Store names are written again on each draw, so pickStore() needs to change only the id and
// redraw. An id of 0 gives an empty text.
QWidget* ActivityAddOrEditProductTransfer::frame()
{
    fromStore_->setText(fromStoreId_ > 0 ? Store::getName(fromStoreId_) : QString());
    toStore_->setText(toStoreId_ > 0 ? Store::getName(toStoreId_) : QString());
    QList<QWidget*> children{hasSub_ ? StockForm::beside({name_, unitButton_}) : name_};
    if (hasVariants_ || skuId_ > 0)
        children << sku_;
    // The SKU field comes before these when the product has variants or a SKU is already set.
    children << count_ << fromStore_ << toStore_ << date_ << info_;
    return MyScaffold::getAddEditUi([this] { save(); }, children, this,
                                    isEdit() ? QStringLiteral("ویرایش انتقال کالا") : QStringLiteral("انتقال جدید کالا"),
                                    {.img = image()});
}

QString ActivityAddOrEditProductTransfer::unitLabel() const
{
    return sub_ ? Product::getSubUnit(productId_, kUnit) : Product::getUnit(productId_, kUnit);
}

// The label names the unit in use, while the button names the unit a press leads to: with sub_
// true, the label carries the sub-unit and the button offers the main one.
void ActivityAddOrEditProductTransfer::showUnit()
{
    form().relabel(kCount, QStringLiteral("تعداد") + QStringLiteral(" (") + unitLabel() + u')');
    unitButton_->setCaption(sub_ ? QStringLiteral("تغییر به واحد اصلی") : QStringLiteral("تغییر به واحد فرعی"));
}

// The typed count is not converted: 5 main units become 5 sub-units after a press, and only the
// label and the caption change.
void ActivityAddOrEditProductTransfer::switchUnit()
{
    sub_ = !sub_;
    showUnit();
}

void ActivityAddOrEditProductTransfer::pickSku()
{
    Common::openActivity(MyNavi::knownPages().select({.kind = SKU::TABLE, .onPicked = guarded([this](const QList<qint64>& chosen) {
                               // An empty choice keeps the SKU picked before. Of several ids, the
                               // first is taken.
                               if (chosen.isEmpty())
                                   return;
                               skuId_ = chosen.first();
                               sku_->setText(SKU::getName(skuId_));
                               draw();
                           }), .product_id = productId_}));
}

// One picker serves both stores; the flag is captured with the callback, so the answer reaches the
// field that was tapped.
void ActivityAddOrEditProductTransfer::pickStore(bool from)
{
    Common::openActivity(MyNavi::knownPages().select({.kind = Store::TABLE, .onPicked = guarded([this, from](const QList<qint64>& chosen) {
                               if (chosen.isEmpty())
                                   return;
                               (from ? fromStoreId_ : toStoreId_) = chosen.first();
                               draw();
                           })}));
}

// Nothing is checked here: the entry goes to TransferSave as it stands, and finish() receives the
// result. The count goes into INPUT, and the direction of the move is told by FROM_STORE_ID and
// STORE_ID rather than by a sign.
void ActivityAddOrEditProductTransfer::save()
{
    const TransferEntry entry{.row = {.ID = id(),
                                      .PRODUCT_ID = productId_,
                                      .SKU_ID = skuId_,
                                      .STORE_ID = toStoreId_,
                                      .FROM_STORE_ID = fromStoreId_,
                                      .INPUT = Test::tDouble(count_->text()),
                                      .IS_SUB = sub_ ? 1 : 0,
                                      .DATE_TIME = date_->text(),
                                      .INFO = info_->text()},
                              .hasVariants = hasVariants_};
    finish(isEdit() ? TransferSave::update(entry) : TransferSave::insert(entry));
}
