/*
 * Builds the page of a simple product, and offers the dialog that chooses what a shared product
 * card shows. The constructor starts two workers, one bringing stock up to date and one computing
 * the profit, and then draws the page from what is stored already. A stock change leads to a full
 * refresh(), while the profit is only put into profit_ and drawn. load() fills product_ and
 * stock_, and frame() assembles the sections from them, skipping those whose builder returns null.
 * The right to see stock is asked in one place, showsStock(), so that reading and showing agree.
 */
#include "pages/product/ActivityViewProduct_normal.h"

#include <QPointer>
#include <QVBoxLayout>

#include <memory>
#include <QTimer>

#include "core/Common.h"
#include "core/Continuation.h"
#include "core/MyDate.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/Formater.h"
#include "data/product/Benefit.h"
#include "data/product/InOut.h"
#include "data/product/Inventory.h"
#include "data/product/ProductCategory.h"
#include "data/product/ProductHelper.h"
#include "data/product/Store.h"
#include "kit/MyCheckBox.h"
#include "kit/MyColors.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"
#include "kit/MyText.h"
#include "kit/table/MyTableRow.h"
#include "pages/product/ItemMenu.h"
#include "pages/product/ProductShareCard.h"
#include "pages/product/ProductUi.h"
#include "pages/product/ProductViewParts.h"

ActivityViewProduct_normal::ActivityViewProduct_normal(qint64 productId, QWidget* parent)
    : Activity(parent)
    , productId_(productId)
{
    // Both workers run while the page is first drawn; a page closed first is left alone.
    Continuation::whileAlive(Inventory::normalProductUpToDate(productId_), this, [this](bool changed) {
        // Only a reported change costs a second reading; otherwise the page drawn at opening
        // stands. The timer is bound to the page and does not fire once the page is destroyed.
        if (changed)
            QTimer::singleShot(kApplyDelayMs, this, [this] { refresh(); });
    });
    Continuation::whileAlive(Benefit::getProductBenefitByThread(productId_, Product::TABLE), this, [this](double profit) {
        // profit_ is independent of load(), so drawing again is enough and a reload triggered by
        // the stock worker does not lose the figure, whichever worker answers first.
        QTimer::singleShot(kApplyDelayMs, this, [this, profit] {
            profit_ = profit;
            draw();
        });
    });
    Product::plusView(productId_);
    // After the count of views: a form, a menu or a stock document changes what is shown.
    watch({Product::TABLE, InOut::TABLE});
    // Called last, when both workers are started and the watch is set; the first drawing waits for
    // neither result.
    refresh();
}

bool ActivityViewProduct_normal::denied() const
{
    return Access::isDeny(QStringLiteral("view_product"), productId_);
}

// Both the general setting and the right for this product must allow it. load() and
// loadInventory() share this test, so stock_ has been read whenever the section is built; change
// the rule here and not in one of them.
bool ActivityViewProduct_normal::showsStock() const
{
    return Access::getValue(QStringLiteral("view_inventory")) != 0 && !Access::isDeny(QStringLiteral("view_inventory"), productId_);
}

void ActivityViewProduct_normal::load()
{
    product_ = Product::getInstance(productId_);
    // Without the right the stock is not queried, and stock_ keeps whatever it held before, so it
    // must not be shown without asking showsStock().
    if (showsStock())
        stock_ = Inventory::getProductInputOutputUpToDate(productId_);
}

void ActivityViewProduct_normal::removeItem()
{
    MyNavi::navi()->closePage(this);
}

// Formats an amount held in main units and sub-units. The text and the split are both worked out
// from the same main, sub and ZARIB, and the split serves only to find the sign.
QString ActivityViewProduct_normal::quantity(double main, double sub) const
{
    const QString text = ProductHelper::getproductInventoryAsString(product_.UNIT, product_.UNIT_SUB, main, sub, product_.ZARIB);
    // A shortage shows in red, as in the product list; both parts carry its sign.
    const inventory_i split = Product::calculateInventory(main, sub, product_.ZARIB);
    // Either part can carry the shortage alone: a split of 0 main units and -3 sub-units must turn
    // red too, so testing the main part would not do.
    return Test::bold(split.INVENTORY < 0 || split.SUB_INVENTORY < 0 ? Test::red(text) : text);
}

QWidget* ActivityViewProduct_normal::frame()
{
    QList<QWidget*> children{ProductViewParts::header(product_.NAME)};
    if (product_.MAIN_GROUP >= 1) {
        children.append(ProductUi::centred(
            ProductCategory::getGroupWidget(product_.MAIN_GROUP, product_.SUB_GROUP, {.group_clickable = true})));
    }
    children.append(infoSection(product_));
    // The braces fix the order of the sections on the page, and the calls run in that order. Null
    // stands for a section that is left out.
    for (QWidget* section : {loadInventory(), loadSummary(), loadExpire(),
                             ProductViewParts::online(product_.IS_ONLINE, product_.ONLINE_OFF, product_.ONLINE_INFO,
                                                      product_.ONLINE_KEY_VALUE)}) {
        if (section != nullptr)
            children.append(section);
    }

    const auto reload = guarded([this] { refresh(); });
    const auto edit = guarded([this, reload] {
        // The reload handler goes along with the form, and the typed empty function fills the
        // form's last callback, for which this page has no use.
        ItemMenu::openWith(MyNavi::knownPages().addOrEditProduct, reload, productId_, false, std::function<void(qint64)>());
    });
    const auto menu = guarded([this, reload] {
        if (const NaviPages::RecordMenu open = MyNavi::knownPages().recordMenus.value(QStringLiteral("product")))
            open(productId_, {.context = this, .onRemoved = guarded([this] { removeItem(); })});
    });
    return MyScaffold::getViewUi(edit, children, this, product_.NAME,
                                 {.id = productId_, .onRefresh = reload, .right_fun = menu, .table_name = Product::TABLE});
}

// Builds the table of the product's data. Rights and the formula are looked up by productId_ while
// the values come from p, so p has to be the record of this page's product.
QWidget* ActivityViewProduct_normal::infoSection(const Product_i& p)
{
    const auto price = [](double value) { return ProductViewParts::price(value); };
    // One answer governs both buy-price rows, for the unit and for the sub-unit, so that neither
    // shows without the other's right.
    const bool buyPrices = !Access::isDeny(QStringLiteral("view_buy_price"), productId_);
    // ZARIB is the number of sub-units in one unit; zero or less means the product has no
    // sub-unit, and its rows and the closing note are left out.
    const bool sub = p.ZARIB > 0;
    QList<MyTableRow> rows{{.title = QStringLiteral("کد کالا"), .value = Test::bold(p.PRODUCT_CODE)},
                           {.title = QStringLiteral("واحد شمارش"), .value = Test::bold(p.UNIT)}};
    if (buyPrices)
        rows.append({.title = QStringLiteral("قیمت خرید هر ") + p.UNIT, .value = price(p.BUY_PRICE)});
    rows.append({.title = QStringLiteral("قیمت فروش هر ") + p.UNIT, .value = price(p.SELL_PRICE)});
    rows.append({.title = QStringLiteral("قیمت فروش دوم هر ") + p.UNIT, .value = price(p.SELL_PRICE2)});
    if (sub) {
        rows.append({.title = QStringLiteral("واحد شمارش فرعی"), .value = p.UNIT_SUB});
        if (buyPrices)
            rows.append({.title = QStringLiteral("قیمت خرید هر ") + p.UNIT_SUB, .value = price(p.BUY_PRICE_SUB)});
        rows.append({.title = QStringLiteral("قیمت فروش هر ") + p.UNIT_SUB, .value = price(p.SELL_PRICE_SUB)});
        rows.append({.title = QStringLiteral("قیمت فروش دوم هر ") + p.UNIT_SUB, .value = price(p.SELL_PRICE_SUB2)});
    }
    const QString mm = QStringLiteral(" - ");
    rows += QList<MyTableRow>{
        {.title = QStringLiteral("بارکد"), .value = Test::bold(p.BAR_CODE)},
        {.title = QStringLiteral("حداقل روز برای هشدار تاریخ انقضا"), .value = Formater::formaterBold(p.MIN_EXPIRE)},
        {.title = QStringLiteral("حداقل موجودی"), .value = Formater::formaterBold(p.MIN_INVENTORY)},
        {.title = QStringLiteral("درصد مالیات بر ارزش افزوده"), .value = Formater::formaterBold(p.TAX)},
        {.title = QStringLiteral("شرح در فاکتور"), .value = p.INVOICE_INFO},
        {.title = QStringLiteral("اطلاعات بیشتر"), .value = p.INFO},
        {.title = QStringLiteral("وزن"), .value = Formater::formaterBold(p.WEIGHT) + QStringLiteral(" گرم ")},
        {.title = QStringLiteral("طول - عرض - ارتفاع"),
         .value = Formater::formaterBold(p.LENGTH) + mm + Formater::formaterBold(p.WIDTH) + mm + Formater::formaterBold(p.HEIGHT)
             + QStringLiteral(" میلیمتر ")},
    };
    MyTableRow tags{.title = QStringLiteral("تگها")};
    // Null from getTagsWidget() leaves the row in place with an empty text.
    if (QWidget* chips = ProductCategory::getTagsWidget(p.TAGS, {.clickable = true}))
        tags.valueView = chips;
    else
        tags.value = QString();
    rows.append(tags);
    // Only products of TYPE 1 have a row for their production formula.
    if (p.TYPE == 1)
        rows.append({.title = QStringLiteral("فرمول ساخت محصول"), .valueView = Product::getFormulaAsWidget(productId_)});
    QList<QWidget*> children{MyTableRow::myTable(rows)};
    if (sub) {
        // States the ratio in words: with a ZARIB of 12 the note says that one UNIT equals 12
        // UNIT_SUB.
        children.append(ProductUi::note(QStringLiteral("هر ") + p.UNIT + QStringLiteral(" معادل است با ") + u' '
                                        + Formater::formater(p.ZARIB) + u' ' + p.UNIT_SUB));
    }
    return new MyExpandLayout(children, QStringLiteral("اطلاعات کالا"));
}

// Lists what came in, what went out and what was produced, then the stores, and the total stock
// last. The amounts go through quantity(), except the produced one, which is shown in the main
// unit alone.
QWidget* ActivityViewProduct_normal::loadInventory()
{
    if (!showsStock())
        return nullptr;
    const inventory_i& total = stock_;
    QList<MyTableRow> rows{
        {.title = QStringLiteral("ورودی کل"), .value = quantity(total.INPUT, total.SUB_INPUT)},
        {.title = QStringLiteral("خروجی کل"), .value = quantity(total.OUTPUT, total.SUB_OUTPUT)},
        {.title = QStringLiteral("تولید"), .value = Formater::formater(InOut::producedQuantity(productId_)) + u' ' + product_.UNIT}};
    // With a single store its row would only repeat the total below, so the divider and the store
    // rows need at least two stores.
    if (Store::getCount() > 1) {
        rows.append({.title = QString(), .isDivider = true});
        for (const inventory_i& store : Inventory::getProductInventoryDetails(productId_, 0))
            rows.append({.title = Store::getName(store.STORE_ID), .value = quantity(store.INVENTORY, store.SUB_INVENTORY)});
    }
    rows.append({.title = QStringLiteral("موجودی کل"), .value = quantity(total.INVENTORY, total.SUB_INVENTORY)});
    QList<QWidget*> children{MyTableRow::myTable(rows)};
    // The statement button is optional; a null result simply leaves the table alone in the
    // section.
    if (QWidget* button = ProductViewParts::statementButton(Product::TABLE, productId_))
        children.append(button);
    return new MyExpandLayout(children, QStringLiteral("موجودی"));
}

QWidget* ActivityViewProduct_normal::loadSummary()
{
    // Null for anyone but an administrator with the report right; frame() then skips the section.
    if (!Access::isAdmin() || Access::isDeny(QStringLiteral("view_report_part"), 0))
        return nullptr;
    return ProductViewParts::statistics(productId_, Product::TABLE, {.profit = profit_, .redLoss = true});
}

// Negative values are days past and lose their sign in the text, since the wording already says
// so: -3 gives a red note with 3. Zero, the day of expiry itself, counts as still ahead and gives
// a plain note with 0.
QString ActivityViewProduct_normal::expiryNote(qint64 daysLeft)
{
    if (daysLeft < 0)
        return Test::small(Test::red(QStringLiteral("(روز گذشته ") + QString::number(-daysLeft) + u')'));
    return Test::small(QStringLiteral("(روز بعد ") + QString::number(daysLeft) + u')');
}

QWidget* ActivityViewProduct_normal::loadExpire()
{
    // Batches of earlier years still expire.
    QList<MyTableRow> rows;
    for (const InOut_i& batch : InOut::expiries(productId_)) {
        const QString date = batch.EXPIRY_DATE;
        // A batch notes which calendar its date is written in. Any type but 0 is compared with
        // today's Gregorian date, and 0 with currentDate(); mixing the two would compare years of
        // different calendars.
        const qint64 days = batch.EXPIRY_DATE_TYPE != 0 ? MyDate::dayesBetwean2DateGeorguic(date, MyDate::currentDateGerogios())
                                                        : MyDate::dayesBetwean2Date(date, MyDate::currentDate());
        // A copy for the tap handler, which outlives the loop and the list that batch refers to.
        const qint64 id = batch.ID;
        rows.append({.title = QStringLiteral("تاریخ انقضا"), .value = date + u' ' + expiryNote(days),
                     .onTap = [id] { ProductUi::openRecord(InOut::TABLE, id); }});
    }
    QWidget* body = nullptr;
    // The section is shown even without dates; its text then explains that an expiry date is set
    // when a purchase is recorded.
    if (rows.isEmpty()) {
        body = new MyText(QStringLiteral("برای این کالا هیچ تاریخ انقضایی ثبت نشده است. تاریخ انقضا هنگام ثبت خرید کالا قابل "
                                         "تعیین میباشد."),
                          {.align = Qt::AlignHCenter});
    } else {
        body = MyTableRow::myTable(rows);
    }
    return new MyExpandLayout({body}, QStringLiteral("تاریخهای ثبت شده برای انقضای کالا"));
}

// Static, so it works from any list without an open page; only the product id is kept for the
// share button. The choices are stored by key, not by product, and so hold for the next product as
// well.
void ActivityViewProduct_normal::shareProduct(qint64 productId)
{
    // Titles and ProductShareCard::keys() are matched by position: a title added or moved here
    // needs the same change there, and keys() must have at least as many entries as this list.
    const QStringList titles{QStringLiteral("کد کالا"),    QStringLiteral("بارکد"),     QStringLiteral("اطلاعات بیشتر"),
                             QStringLiteral("شرح کالا"),   QStringLiteral("قیمت فروش"), QStringLiteral("قیمت فروش دوم")};
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("shareChoices"));
    auto* column = new QVBoxLayout(content);
    column->addWidget(new MyText(QStringLiteral("در قسمت زیر اطلاعاتی که میخواهید به اشتراک بگذارید را انتخاب کنید.")));
    // Each box stores its choice at once; the boxes of the two prices follow what was stored.
    auto boxes = std::make_shared<QList<QPointer<MyCheckBox>>>();
    for (qsizetype at = 0; at < titles.size(); ++at) {
        const QString key = ProductShareCard::keys().at(at);
        // The handlers share one list, which is still growing while they are created; by the time
        // a box is tapped it holds them all. It keeps QPointers, so it owns no box and a destroyed
        // one reads as null.
        auto* box = new MyCheckBox(ProductShareCard::choice(key), [key, boxes](bool on) {
            ProductShareCard::setChoice(key, on);
            // Storing one choice may alter another, so every box is set again from the store
            // instead of from its own last state.
            for (qsizetype other = 0; other < boxes->size(); ++other) {
                if (MyCheckBox* shown = boxes->at(other))
                    shown->setValue(ProductShareCard::choice(ProductShareCard::keys().at(other)));
            }
        }, {.title = titles.at(at)});
        box->setObjectName(key);
        boxes->append(box);
        column->addWidget(box);
    }
    // The dialog stays open after a click, so the user can change the choices and share again.
    MyPopup::dialogAlert(QStringLiteral("انتخاب اطلاعات"),
                         {.closePopupAfterClick = false,
                          .extraWidget = content,
                          .title_icon = MyIcons::textSnippet(MyColors::text_always_white()),
                          .yes = QStringLiteral("اشتراک گذاری"),
                          .yes_work = [productId] { ProductShareCard::render(productId, {}); }});
}
