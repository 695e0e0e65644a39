/*
 * Edits the formula of a product or SKU: rows of materials and services, each with a count and a
 * fixed price or the price of the day, and their sum. The rows live in arrayAll_, and a fee of -1
 * marks the price of the day. Typing writes straight into a row and updates just the total, while
 * adding, removing, copying or switching the kind of price draws the page again, since the widgets
 * hold row indexes. The rows leave through callback_, either by confirm or by storeAndConfirm,
 * which saves them first and needs an itemKey_.
 */
#include "pages/product/ActivityProduction.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QToolButton>

#include "core/Common.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/product/Product.h"
#include "data/product/ProductSave.h"
#include "data/product/SKU.h"
#include "data/product/Service.h"
#include "kit/MyAppBar.h"
#include "kit/MyBtn.h"
#include "kit/MyCheckBox.h"
#include "kit/MyColors.h"
#include "kit/MyEditText.h"
#include "kit/MyHelpBox.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyText.h"
#include "kit/MyWrap.h"
#include "pages/product/ProductUi.h"

namespace {

constexpr int kOneLineWidth = 550;

// The name and counting unit of a row's item.
struct ItemTexts {
    QString name;
    QString unit;
};

// A row that names no item gives empty texts. The unit falls back to pieces only for a row that
// has a product or a service.
ItemTexts itemTexts(const ListStruct& row)
{
    const auto unitOr = [](const QString& unit) { return unit.isEmpty() ? QStringLiteral("عدد") : unit; };
    ItemTexts texts;
    if (row.product_id > 0) {
        const Product_i product = Product::getInstance(row.product_id);
        texts = {product.NAME, unitOr(product.UNIT)};
    } else if (row.service_id > 0) {
        const Service_i service = Service::getInstance(row.service_id);
        texts = {service.NAME, unitOr(service.UNIT)};
    }
    // A SKU goes by its own name, in its product's unit.
    if (row.sku_id > 0)
        texts.name = SKU::getName(row.sku_id);
    return texts;
}

// The button that opens the item's own page, when that page exists.
QAbstractButton* openButton(const ListStruct& row)
{
    QString table;
    qint64 id = 0;
    // A SKU row also carries its product's identifier, so the SKU has to be tested first;
    // otherwise its button would open the product.
    if (row.sku_id > 0)
        std::tie(table, id) = std::pair{SKU::TABLE, row.sku_id};
    else if (row.product_id > 0)
        std::tie(table, id) = std::pair{Product::TABLE, row.product_id};
    else if (row.service_id > 0)
        std::tie(table, id) = std::pair{Service::TABLE, row.service_id};
    if (id == 0 || !ProductUi::canOpen(table))
        return nullptr;
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("openItem"));
    button->setAutoRaise(true);
    button->setIcon(MyIcons::visibility(MyColors::hint(), 20));
    QObject::connect(button, &QToolButton::clicked, button, [table, id] {
        if (table == SKU::TABLE)
            SKU::view(id);
        else if (table == Product::TABLE)
            Product::view(id);
        else
            Service::view(id);
    });
    return button;
}

} // namespace

// The rows are taken by value, so edits stay in this page until the callback hands them back.
ActivityProduction::ActivityProduction(Callback callback, QList<ListStruct> rows, const QString& itemKey,
                                       QWidget* parent)
    : Activity(parent)
    , callback_(std::move(callback))
    , arrayAll_(std::move(rows))
    , itemKey_(itemKey)
{
    refresh();
}

// Follows the same order as openButton: the SKU's own price comes before that of its product. A
// row that names nothing costs 0.
double ActivityProduction::currentPrice(const ListStruct& row)
{
    if (row.sku_id > 0)
        return SKU::getPrice(row.sku_id, SKU::SELL_PRICE);
    if (row.product_id > 0)
        return Product::getPrice(row.product_id, Product::SELL_PRICE);
    if (row.service_id > 0)
        return Service::getPrice(row.service_id, Service::PRICE);
    return 0;
}

double ActivityProduction::total() const
{
    double sum = 0;
    for (const ListStruct& row : arrayAll_) {
        // The price of the day is looked up at each sum and never written into the row. For
        // example, 2 at a fixed 500 and 3 at a current price of 200 make 1000 + 600 = 1600.
        const double price = row.fee == -1 ? currentPrice(row) : row.fee;
        sum = Common::sum2(sum, Common::multiply(price, row.count));
    }
    return sum;
}

// An empty key means there is no stored item to save to. Otherwise the right to edit decides, and
// for a SKU it is asked for the product it belongs to, since the right is checked by product
// identifier.
bool ActivityProduction::canStore() const
{
    if (itemKey_.isEmpty())
        return false;
    const qint64 id = Product::keyId(itemKey_);
    const qint64 product = Product::isSkuKey(itemKey_) ? SKU::getProuctId(id) : id;
    return !Access::isDeny(QStringLiteral("edit_product"), product);
}

QWidget* ActivityProduction::frame()
{
    QList<QWidget*> parts;
    if (itemKey_.isEmpty()) {
        parts.append(new MyHelpBox({.icon = MyIcons::help(MyColors::text_black()),
                                    .lines = QStringList{
                                        QStringLiteral("در این قسمت میتوانید مواد اولیه برای تولید محصول نهایی را وارد کنید."),
                                        QStringLiteral("مقدار و قیمت مواد اولیه در زمان فروش هم قابل تغییر میباشد.")}}));
    }
    // Each entry is built for its present place in arrayAll_, so any change to the order or number
    // of rows has to be followed by draw.
    for (int i = 0; i < arrayAll_.size(); ++i)
        parts.append(rowEntry(i));
    auto* bar = new MyAppBar({.desc = itemKey_.isEmpty() ? QStringLiteral("فرمول ساخت محصول") : QStringLiteral("تغییر فرمول ساخت"),
                              .type = 1});
    return ProductUi::scrollFrame(this, bar, parts, footer());
}

// The index is fixed in the handlers of the count, the fee, the box and the delete button. They
// are right as long as the rows stay where they were when this was drawn.
QWidget* ActivityProduction::rowEntry(int index)
{
    const ListStruct& row = arrayAll_.at(index);
    auto* number = new MyText(Test::bold(QString::number(index + 1)), {.height = 0, .size = 10});
    QList<QAbstractButton*> open;
    if (QAbstractButton* button = openButton(row))
        open.append(button);
    auto* item = ProductUi::field(row.product_id > 0 ? QStringLiteral("مواد اولیه") : QStringLiteral("خدمت"),
                                  {.autoFocus = false, .left_icons = open, .readOnly = true});
    const ItemTexts texts = itemTexts(row);
    item->setText(texts.name);
    auto* count = ProductUi::field(texts.unit, {.autoFocus = false,
                                                .isPrice = true,
                                                .onChanged = [this, index](const QString& text) { setCount(index, text); },
                                                .showCalculator = false});
    count->setObjectName(QStringLiteral("count"));
    {
        // Filling the field is not typing: without the blocker it could run setCount and write the
        // formatted text back into the row. The braces end the blocking before the user gets the
        // field.
        const QSignalBlocker quiet(count);
        count->setText(Formater::formater(row.count));
    }
    // A row at the price of the day gets no fee field, so fee stays null and both layouts below
    // leave its cell empty.
    const bool daily = row.fee == -1;
    MyEditText* fee = nullptr;
    if (!daily) {
        fee = ProductUi::field(QStringLiteral("فی ") + G::currencyParantez(),
                               {.autoFocus = false,
                                .isPrice = true,
                                .onChanged = [this, index](const QString& text) { setFee(index, text); },
                                .showCalculator = false});
        fee->setObjectName(QStringLiteral("fee"));
        const QSignalBlocker quiet(fee);
        fee->setText(Formater::formater(row.fee));
    }
    auto* box = new MyCheckBox(daily, [this, index](bool on) { setDailyPrice(index, on); },
                               {.title = QStringLiteral("قیمت روز")});
    auto* remove = ProductUi::deleteButton([this, index] {
        MyPopup::dialogAlert(QStringLiteral("حذف ردیف"), {.desc = QStringLiteral("آیا برای حذف ردیف مطمئن هستید؟"),
                                                        .no = QStringLiteral("خیر"),
                                                        .no_work = [] {},
                                                        .yes = QStringLiteral("بله"),
                                                        .yes_work = [this, index] { removeRow(index); }});
    });
    remove->setToolTip(QStringLiteral("حذف ردیف"));

    auto* entry = new QWidget;
    entry->setObjectName(QStringLiteral("row_%1").arg(index));
    auto* grid = new QGridLayout(entry);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->addWidget(number, 0, 0, Qt::AlignCenter);
    // From 550 on the whole row fits on one line. Below that the price, the box and the delete
    // button move to a second line, and the count spans two columns to cover the space above the
    // last two.
    if (Common::getScreenWidth(this) >= kOneLineWidth) {
        grid->addWidget(item, 0, 1);
        grid->addWidget(count, 0, 2);
        if (fee != nullptr)
            grid->addWidget(fee, 0, 3);
        grid->addWidget(box, 0, 4);
        grid->addWidget(remove, 0, 5);
        grid->setColumnStretch(1, 2);
        grid->setColumnStretch(2, 1);
        grid->setColumnStretch(3, 1);
    } else {
        grid->addWidget(item, 0, 1);
        grid->addWidget(count, 0, 2, 1, 2);
        if (fee != nullptr)
            grid->addWidget(fee, 1, 1);
        grid->addWidget(box, 1, 2);
        grid->addWidget(remove, 1, 3);
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(2, 1);
    }
    return entry;
}

QWidget* ActivityProduction::footer()
{
    auto* bar = new QWidget;
    MyColors::setBackground(bar, MyColors::bg_white());
    auto* column = new QVBoxLayout(bar);
    column->setContentsMargins(8, 6, 8, 8);
    // With no rows there is no total to show. The label must be stored in total_ before
    // redrawTotal, which fills it through that member.
    if (!arrayAll_.isEmpty()) {
        total_ = new MyText(QString(), {.align = Qt::AlignCenter});
        total_->setObjectName(QStringLiteral("total"));
        total_->setCursor(Qt::PointingHandCursor);
        // The text has no click handler of its own here, so eventFilter catches the mouse release
        // on it.
        total_->installEventFilter(this);
        column->addWidget(total_);
        redrawTotal();
    }
    QList<QWidget*> buttons;
    const auto outlined = [](std::function<void()> action, const QString& caption, const QString& key) {
        return new MyBtn(std::move(action), caption, {.icon = MyIcons::add(MyColors::text_black(), 18), .key = key, .type = 4});
    };
    // The pickers' buttons show once those pages exist.
    const NaviPages& pages = MyNavi::knownPages();
    // Copying replaces all rows, and it is offered just while no existing item is being edited.
    if (itemKey_.isEmpty() && pages.selectProduct)
        buttons.append(outlined([this] { pickFormula(); }, QStringLiteral("کپی فرمول از محصول ثبت شده"), QStringLiteral("copyFormula")));
    if (pages.selectProduct)
        buttons.append(outlined([this] { pickItems(); }, QStringLiteral("انتخاب مواد اولیه"), QStringLiteral("addItems")));
    if (pages.selectRecord)
        buttons.append(outlined([this] { pickService(); }, QStringLiteral("انتخاب خدمت"), QStringLiteral("addService")));
    buttons.append(new MyBtn([this] { confirm(); }, QStringLiteral("ادامه"),
                             {.icon = MyIcons::save(MyColors::text_always_white(), 18), .key = QStringLiteral("confirm"), .type = 3}));
    if (canStore()) {
        buttons.append(new MyBtn([this] { storeAndConfirm(); }, QStringLiteral("ذخیره و ادامه"),
                                 {.icon = MyIcons::save(MyColors::text_always_white(), 18), .key = QStringLiteral("store"), .type = 3}));
    }
    auto* row = MyWrap::row(buttons, {.spacing = 6});
    column->addWidget(ProductUi::centred(row));
    return bar;
}

void ActivityProduction::redrawTotal()
{
    // The label is missing as long as no footer with rows has been built.
    if (total_ == nullptr)
        return;
    total_->setText(QStringLiteral("قیمت نهایی محصول: ") + Test::green(Formater::formaterBold(total()))
                    + Test::small(G::currencyParantez()));
}

// A click on the total copies the plain formatted number, without the markup and currency shown in
// the label. The event is passed on to the base in any case.
bool ActivityProduction::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && watched == total_)
        Common::copyToClipboard(Formater::formater(total()));
    return Activity::eventFilter(watched, event);
}

// Updates the total without drawing, since a new drawing would replace the very field the user is
// typing in. An index outside the rows is ignored.
void ActivityProduction::setCount(int row, const QString& text)
{
    if (row < 0 || row >= arrayAll_.size())
        return;
    arrayAll_[row].count = Test::tDouble(text);
    redrawTotal();
}

void ActivityProduction::setFee(int row, const QString& text)
{
    if (row < 0 || row >= arrayAll_.size())
        return;
    arrayAll_[row].fee = Test::tDouble(text);
    redrawTotal();
}

void ActivityProduction::setDailyPrice(int row, bool daily)
{
    if (row < 0 || row >= arrayAll_.size())
        return;
    // Switching the price of the day off starts the fee at 0; the earlier fixed price was
    // overwritten by -1. The page is drawn again because the fee field has to appear or go.
    arrayAll_[row].fee = daily ? -1 : 0;
    draw();
}

void ActivityProduction::removeRow(int row)
{
    if (row < 0 || row >= arrayAll_.size())
        return;
    arrayAll_.removeAt(row);
    // Of rows 0, 1 and 2, removing 1 makes the old 2 the new 1, so the widgets need new indexes
    // before the next edit.
    draw();
}

// Each key becomes a new row with a count of 1 and today's selling price as a fixed fee. An item
// that is already listed gets a second row and is not merged. One drawing follows after the last
// key.
void ActivityProduction::addItems(const QStringList& keys)
{
    for (const QString& key : keys) {
        ListStruct row;
        const qint64 id = Product::keyId(key);
        if (Product::isSkuKey(key)) {
            const SKU_i sku = SKU::getInstance(id);
            row.sku_id = id;
            // Set beside the SKU because the unit, the title of the row and the test in named all
            // go by the product.
            row.product_id = sku.PRODUCT_ID;
            row.fee = sku.SELL_PRICE;
        } else {
            row.product_id = id;
            row.fee = Product::getPrice(id, Product::SELL_PRICE);
        }
        row.count = 1;
        arrayAll_.append(row);
    }
    draw();
}

void ActivityProduction::addService(qint64 serviceId)
{
    ListStruct row;
    row.service_id = serviceId;
    row.count = 1;
    row.fee = Service::getPrice(serviceId, Service::PRICE);
    arrayAll_.append(row);
    draw();
}

// Uses the first key and replaces the present rows. An empty choice leaves them as they are, but
// an item without a formula empties the list.
void ActivityProduction::copyFormula(const QStringList& keys)
{
    if (keys.isEmpty())
        return;
    arrayAll_.clear();
    const QString& key = keys.first();
    const bool sku = Product::isSkuKey(key);
    const QString text = Tables::getStringValue(sku ? SKU::TABLE : Product::TABLE, sku ? SKU::FORMULA : Product::FORMULA,
                                                Product::keyId(key));
    // Just the item, the price and the count are carried over into fresh rows, so whatever else
    // the decoded row holds stays behind. A fee of -1 comes along, and the row keeps following the
    // price of the day.
    for (const ListStruct& source : readFormula(text)) {
        ListStruct row;
        row.sku_id = source.sku_id;
        row.product_id = source.product_id;
        row.fee = source.fee;
        row.service_id = source.service_id;
        row.count = source.count;
        arrayAll_.append(row);
    }
    draw();
}

QList<ListStruct> ActivityProduction::readFormula(const QString& text)
{
    QList<ListStruct> rows;
    // The decoder returns shared rows; copying them by value makes later edits independent of
    // those.
    for (const std::shared_ptr<ListStruct>& row : ListStruct::decode4Production(text).rows)
        rows.append(*row);
    return rows;
}

// The way back from readFormula. When the encoder gives no value, the text is an empty list and
// not an empty string.
QString ActivityProduction::formulaText(const QList<ListStruct>& rows)
{
    ListRows shared;
    for (const ListStruct& row : rows)
        shared.append(std::make_shared<ListStruct>(row));
    return ListStruct::encode4Production(shared).value_or(QStringLiteral("[]"));
}

// Leaves out rows that name neither a product nor a service. SKU rows from addItems pass because
// they carry their product too.
QList<ListStruct> ActivityProduction::named() const
{
    QList<ListStruct> rows;
    for (const ListStruct& row : arrayAll_) {
        if (row.product_id > 0 || row.service_id > 0)
            rows.append(row);
    }
    return rows;
}

void ActivityProduction::confirm()
{
    // The rows and the callback are copied before the page closes, because closing may destroy it;
    // no member may be used after closePage. Closing first also means that the callback runs with
    // this page already out of the way.
    const QList<ListStruct> rows = named();
    const Callback callback = callback_;
    MyNavi::navi()->closePage(this);
    if (callback)
        callback(rows);
}

void ActivityProduction::storeAndConfirm()
{
    if (!canStore())
        return;
    const QList<ListStruct> rows = named();
    // A save that did not land leaves the page open with its rows, and the callback is not run, so
    // the user can try again.
    if (!ProductUi::landed(ProductSave::updateFormula(itemKey_, formulaText(rows))))
        return;
    const Callback callback = callback_;
    MyNavi::navi()->closePage(this);
    if (callback)
        callback(rows);
}

// The opener is called without a test, since the footer adds this button just when the page is
// registered. The same holds for the two pickers below. The guarded callbacks cover this page
// being gone when the answer comes.
void ActivityProduction::pickItems()
{
    Common::openActivity(MyNavi::knownPages().selectProduct(
        {.multi = true, .onChosen = guarded([this](const QStringList& keys) { addItems(keys); }), .tableName = "0"}));
}

void ActivityProduction::pickService()
{
    Common::openActivity(MyNavi::knownPages().selectRecord(guarded([this](qint64 id) { addService(id); }), Service::TABLE));
}

void ActivityProduction::pickFormula()
{
    // Multiple choice is not asked for here, as copyFormula uses a single key.
    Common::openActivity(MyNavi::knownPages().selectProduct(
        {.onChosen = guarded([this](const QStringList& keys) { copyFormula(keys); }), .tableName = "1"}));
}
