/*
 * Lets the user edit one product or SKU line and writes each field change straight into that line,
 * then shows its new total. The constructor builds the fields from the line; later edits arrive in
 * changed(), which looks at the catalogue price if the price text moved and then runs
 * calculateRowSum(). Unit switches and tapped price hints go through the price field too, because
 * the line's price is read back from it. A key stays in the document's selected_products while its
 * popup is open; save() removes it, commits the line and opens the next one.
 */
#include "pages/list_maker/ProductLinePopup.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

#include "core/S.h"
#include "core/Test.h"
#include "core/login/Login.h"
#include "data/Access.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/Tables.h"
#include "data/product/Inventory.h"
#include "data/product/PriceSave.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"
#include "data/product/Store.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyDateView.h"
#include "kit/MyEditText.h"
#include "kit/MyIcons.h"
#include "kit/MyPopup.h"
#include "kit/MyText.h"
#include "pages/list_maker/LineDocument.h"
#include "pages/product/ProductUi.h"

namespace {

QString money(double value)
{
    return Formater::formater(value);
}

} // namespace

// A null line means a new one is made from the key, and isNew is settled before line is replaced.
// If keyLine() yields nothing, the caller gets null and no popup is shown.
ProductLinePopup* ProductLinePopup::open(LineDocument& document, std::shared_ptr<ListStruct> line, const QString& key)
{
    const bool isNew = line == nullptr;
    if (isNew)
        line = document.keyLine(key, QStringLiteral("عدد"), QStringLiteral("عدد"));
    if (line == nullptr)
        return nullptr;
    auto* popup = new ProductLinePopup(document, std::move(line), isNew, key);
    popup->present();
    return popup;
}

// The key stays at the front of the queue when its popup opens; save() takes it out. Keys that
// open nothing are dropped here, so each pass either returns or shortens the queue and the loop
// ends.
ProductLinePopup* ProductLinePopup::openNext(LineDocument& document)
{
    QStringList& waiting = document.selected_products;
    while (!waiting.isEmpty()) {
        if (ProductLinePopup* popup = open(document, nullptr, waiting.first()))
            return popup;
        waiting.removeFirst();
    }
    return nullptr;
}

ProductLinePopup::ProductLinePopup(LineDocument& document, std::shared_ptr<ListStruct> line, bool isNew, const QString& key)
    : LinePopup(document, std::move(line), isNew)
    , key_(key)
{
    // Read through this->line(), since the parameter of the same name has been moved into the
    // base.
    ListStruct& row = *this->line();
    const ListMakerState& state = document;
    row.tax = Product::getTax(row.product_id);
    // Must be known before the price field is made, as it decides whether the real price is put
    // into it. A new line also loses its price, while an existing one keeps the stored value.
    feeHidden_ = state.buyPriceHidden(row.product_id);
    if (feeHidden_ && isNew)
        row.fee = 0;

    // Name, with the product's picture, its page, the unit switch.
    column()->addWidget(itemNameField(QStringLiteral("نام کالا "), Tables::getCircleImage(Product::TABLE, row.product_id),
                                      [this] { switchUnit(); }));

    // Count and store.
    column()->addLayout(countRow(storeField([this] {
        // Fills stock_ for the line's current store before the text is handed over, so the label
        // does not show an earlier result.
        loadInventory();
        return stock_;
    })));

    // Price, its update, the expiry on the buy side.
    const QString priceLabel = state.is_buy ? QStringLiteral("قیمت خرید") : QStringLiteral("قیمت فروش");
    fee_ = field(priceLabel + currencySuffix(), money(feeHidden_ ? 0 : row.fee), {.key = QStringLiteral("fee"), .numeric = true});
    updatePrice_ = iconButton(MyIcons::update(MyColors::color_attention(), 22), QStringLiteral("بروزرسانی قیمت"),
                              [this] { updatePrice(); });
    updatePrice_->setObjectName(QStringLiteral("updatePrice"));
    // Stays hidden until checkPrice() finds a price that differs from the catalogue and the user
    // may write it.
    updatePrice_->hide();
    QWidget* price = beside(fee_, updatePrice_);
    if (state.is_buy) {
        expiry_ = new MyDateView(row.expire_date, QStringLiteral("تاریخ انقضا"),
                                 {.key = QStringLiteral("expiry"),
                                  .onSelect = [this](const QString& text, int calendar) {
                                      // The expiry goes into the line at once, text and calendar
                                      // type together; calculateRowSum() does not read this field.
                                      this->line()->expire_date = text;
                                      this->line()->expire_date_type = calendar;
                                  },
                                  .onlyDate = true,
                                  .showChanger = true,
                                  .showClearBtn = true,
                                  .textColor = MyColors::text_always_white()});
        price = pair(price, expiry_);
    }
    column()->addWidget(price);

    // The four price hints of a sale.
    if (!state.is_buy && row.product_id > 0) {
        // Loads the hints only when none of the four has a value. The test is for presence, so a
        // remembered price of 0 counts as loaded.
        if (!row.historySellPrice && !row.historySellPrice2 && !row.historyLastSalePrice && !row.historyLastPersonPrice)
            state.loadHistoryPrice(row);
        auto* hints = new QWidget;
        auto* grid = new QGridLayout(hints);
        grid->setContentsMargins(8, 4, 8, 4);
        for (int i = 0; i < 4; ++i) {
            auto* hint = new MyText(QString(), {.color = MyColors::text_always_white(), .size = 13});
            hint->setCursor(Qt::PointingHandCursor);
            hint->setObjectName(QStringLiteral("history") + QString::number(i));
            history_ << hint;
            // Fills column by column: hints 0 and 1 are stacked in the first column, 2 and 3 in
            // the second. The order in history_ must match the indexes takeHistory() expects.
            grid->addWidget(hint, i % 2, i / 2);
        }
        column()->addWidget(hints);
        hints->installEventFilter(this);
        for (MyText* hint : std::as_const(history_))
            hint->installEventFilter(this);
        showHistory();
    }

    // Discounts, the note, the description, the total.
    off_ = field(QStringLiteral("تخفیف") + currencySuffix(), money(row.off), {.key = QStringLiteral("off"), .numeric = true});
    percent_ = field(QStringLiteral("درصد تخفیف"), money(row.off_percent), {.key = QStringLiteral("percent"), .numeric = true});
    column()->addWidget(pair(off_, percent_));
    addText(Test::small(QStringLiteral("تخفیفات بالا برای هر واحد کالا وارد شود.")), 13);
    info_ = field(QStringLiteral("شرح در فاکتور"), row.invoice_info, {.key = QStringLiteral("info")});
    column()->addWidget(info_);
    addSum();

    column()->addWidget(buttons(QStringLiteral("افزودن کالا به لیست"), [this] { save(); }));
    const qsizetype waiting = state.selected_products.size();
    // A key opened from the queue is still in it, so a count of 2 means one more is waiting behind
    // this popup.
    if (waiting >= 2) {
        auto* all = new MyBtn([this] { addAll(); }, QStringLiteral("افزودن همه"),
                              {.key = QStringLiteral("addAll"), .text_color = MyColors::color_attention(), .type = 6});
        column()->addWidget(all, 0, Qt::AlignHCenter);
        addText(Formater::formater_int(waiting));
    }
    // Remembers the starting text so that an edit to another field is not mistaken for a typed
    // price in changed().
    checkedFee_ = fee_->text();
    // The fields' numbers, as they show them, are the line's from now on.
    calculateRowSum();
}

bool ProductLinePopup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        // Anything that is not one of the hint texts casts to null or is not found, gives -1 and
        // goes on to the base. A release on a hint is consumed here.
        const qsizetype index = history_.indexOf(qobject_cast<MyText*>(watched));
        if (index >= 0) {
            takeHistory(int(index));
            return true;
        }
    }
    return LinePopup::eventFilter(watched, event);
}

void ProductLinePopup::changed()
{
    // Compares texts so that edits to count, discount or note skip the catalogue lookup. feeTyped_
    // stays set from the first price change on, which lets calculateRowSum() overwrite a hidden
    // stored price.
    if (fee_->text() != checkedFee_) {
        checkedFee_ = fee_->text();
        feeTyped_ = true;
        checkPrice();
    }
    calculateRowSum();
}

// Leaves stock_ empty unless the user may see the stock. A view_inventory value of 0 shows
// nothing, 1 shows only items the logged-in user entered, and other values show it for every
// owner.
void ProductLinePopup::loadInventory()
{
    stock_.clear();
    const int right = Access::getValue(QStringLiteral("view_inventory"));
    if (right == 0)
        return;
    const ListStruct& row = *line();
    QString text;
    QString owner;
    // The SKU decides when the line has one, even if product_id is set as well.
    if (row.sku_id >= 1) {
        text = money(Inventory::getSkuInevntorySlow(row.sku_id, row.store_id)) + u' ' + row.unit;
        owner = SKU::getInsertUserName(row.sku_id);
    } else if (row.product_id >= 1) {
        const Product_i product = Product::getInstance(row.product_id);
        // A negative store id is raised to 0 before the query.
        const inventory_i stock = Inventory::getProductInventorySlow(row.product_id, {.store_id = std::max<qint64>(row.store_id, 0)});
        // Only a ZARIB above 0 splits the stock into main and sub-units; the sub part is left out
        // when it is 0.
        if (product.ZARIB > 0) {
            const inventory_i split = Product::calculateInventory(stock.INVENTORY, stock.SUB_INVENTORY, product.ZARIB);
            text = Formater::generatePriceNoMinuse(split.INVENTORY) + u' ' + row.unit;
            if (split.SUB_INVENTORY != 0)
                text += QStringLiteral(" و ") + Formater::generatePriceNoMinuse(split.SUB_INVENTORY) + u' ' + row.sub_unit;
        } else {
            text = money(stock.INVENTORY) + u' ' + row.unit;
        }
        owner = product.INSERT_BY_USER;
    } else {
        return;
    }
    if (right == 1 && owner != Login::getLoginUserName())
        return;
    stock_ = QStringLiteral(" (موجودی: ") + text + u')';
}

// Copies the fields into the line before asking the document for the total, so the sum matches
// what is on screen. A negative total is replaced by a message and flagged to showSum(); without a
// document the total is 0.
void ProductLinePopup::calculateRowSum()
{
    ListStruct& row = *line();
    // A buy price the staff member may not see stays as stored until a price is typed.
    if (!feeHidden_ || feeTyped_ || isNew())
        row.fee = Test::tDouble(fee_->text());
    row.count = Test::tDouble(countEdit()->text());
    row.off = Test::tDouble(off_->text());
    row.off_percent = Test::tDouble(percent_->text());
    row.invoice_info = info_->text();
    const double total = document() != nullptr ? document()->rowSum(row) : 0;
    showSum(total >= 0 ? QStringLiteral("جمع ردیف: ") + Test::bold(money(total)) + u' ' + Test::small(G::currency())
                       : QStringLiteral("جمع ردیف نمیتواند منفی باشد"),
            total >= 0);
}

// Asked both when the button is shown and again just before writing. A SKU line is checked by its
// product_id too.
bool ProductLinePopup::mayUpdatePrice() const
{
    // Writing a catalogue price takes the right to edit the product; a hidden buy price
    // would show itself through the button.
    return !feeHidden_ && !Access::isDeny(QStringLiteral("edit_product"), line()->product_id);
}

// Compares the field with the catalogue column the line was priced from. With 1200 stored and 1500
// in the field, priceDiffers_ becomes true even if the user may not update, in which case only the
// button stays hidden. A line with neither id compares against 0.
void ProductLinePopup::checkPrice()
{
    const ListStruct& row = *line();
    double stored = 0;
    if (row.sku_id >= 1)
        stored = SKU::getPrice(row.sku_id, row.selectedPriceColumName);
    else if (row.product_id >= 1)
        stored = Product::getPrice(row.product_id, row.selectedPriceColumName);
    priceDiffers_ = stored != Test::tDouble(fee_->text());
    updatePrice_->setVisible(priceDiffers_ && mayUpdatePrice());
}

void ProductLinePopup::updatePrice()
{
    if (!mayUpdatePrice())
        return;
    const ListStruct& row = *line();
    const double price = Test::tDouble(fee_->text());
    // Carries both ids; the price is written to the column named in the line, the same one
    // checkPrice() reads.
    const PricedItem item{.product_id = row.product_id, .sku_id = row.sku_id};
    // If the write does not land, the flag and the button stay as they are, so the user can try
    // again.
    if (!ProductUi::landed(PriceSave::write(item, row.selectedPriceColumName, price)))
        return;
    priceDiffers_ = false;
    updatePrice_->hide();
}

void ProductLinePopup::switchUnit()
{
    if (!flipUnit())
        return;
    if (!feeHidden_) {
        // The new unit's price must reach the field before calculateRowSum(), which reads the
        // price back from it and would otherwise restore the old one. checkedFee_ follows, so the
        // switch is not seen as a typed price later.
        fee_->setText(money(line()->fee));
        checkedFee_ = fee_->text();
        checkPrice();
    }
    showHistory();
    calculateRowSum();
    lineEdited();
}

void ProductLinePopup::showHistory()
{
    if (history_.isEmpty())
        return;
    const ListStruct& row = *line();
    const QStringList labels{QStringLiteral("قیمت اول: "), QStringLiteral("قیمت دوم: "), QStringLiteral("آخرین فروش: "),
                             QStringLiteral("آخرین فروش به شخص: ")};
    const QList<std::optional<double>> values{row.historySellPrice, row.historySellPrice2, row.historyLastSalePrice,
                                              row.historyLastPersonPrice};
    // Relies on history_, labels and values sharing one order. A missing price is shown as 0.
    for (int i = 0; i < 4; ++i)
        history_[i]->setText(labels[i] + Test::bold(money(values[i].value_or(0))));
}

// Hints 0 and 1 read their price anew from the catalogue and make that column the line's price
// source; 2 and 3 take the remembered sale price and leave the column alone. Hint 1 on a product
// line in its sub-unit uses SELL_PRICE_SUB2, while a SKU line uses SELL_PRICE2 because sub-unit
// columns are never chosen for SKUs.
void ProductLinePopup::takeHistory(int index)
{
    ListStruct& row = *line();
    double price = 0;
    if (index < 2) {
        const bool second = index == 1;
        const bool sub = row.sku_id < 1 && row.isSub;
        const QString column = sub ? (second ? Product::SELL_PRICE_SUB2 : Product::SELL_PRICE_SUB)
                                   : (second ? Product::SELL_PRICE2 : Product::SELL_PRICE);
        price = row.sku_id >= 1 ? SKU::getPrice(row.sku_id, column) : Product::getPrice(row.product_id, column);
        row.selectedPriceColumName = column;
    } else {
        price = (index == 2 ? row.historyLastSalePrice : row.historyLastPersonPrice).value_or(0);
    }
    // The column has to be set before this point, since changed() may compare the new price with
    // it.
    fee_->setText(money(price));
    changed();
    lineEdited();
}

void ProductLinePopup::save()
{
    if (refused())
        return;
    ListMakerState& state = *document();
    // Either discount alone passes; the line is refused only when both are above 0.
    if (Test::tDouble(off_->text()) > 0 && Test::tDouble(percent_->text()) > 0) {
        MyPopup::message(S::attention(), {.desc = QStringLiteral("تخفیف درصدی و تخفیف مبلغی همزمان قابل استفاده نیست. "
                                                                 "لطفا یکی از تخفیف\u200Cها را حذف کنید.")});
        return;
    }
    // Exactly 100 is accepted, 100.5 is not. The popup stays open with its fields untouched.
    if (Test::tDouble(percent_->text()) > 100) {
        MyPopup::message(S::attention(), {.desc = QStringLiteral("تخفیف درصدی نمیتواند بالای ۱۰۰ درصد باشد.")});
        return;
    }
    // Taken out before the next popup is looked for, or openNext() would open this same key again.
    if (!key_.isEmpty())
        state.selected_products.removeOne(key_);
    // Fetched before commit() so that the queue can still be reached afterwards without asking
    // this popup.
    LineDocument* owner = document();
    commit();
    if (!owner->selected_products.isEmpty())
        openNext(*owner);
}

// Hands the queue to the document and closes without commit(), so the line held by this popup is
// not committed here.
void ProductLinePopup::addAll()
{
    if (refused())
        return;
    document()->addQueued();
    close();
}
