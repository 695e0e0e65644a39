/*
 * Gathers what the catalogue pager needs and passes it on when next() runs. The constructor makes
 * the text fields and the date view once, and their values stay in those widgets until next()
 * reads them. The ticks, the product keys and the catalogue id are members instead: frame() and
 * choices() build their rows from them, so a handler that changes what a row shows changes the
 * member first and then calls draw(). The pickers report back through callbacks, some of which
 * write to keys_, a list held jointly with the product picker.
 */
#include "pages/order/ActivityAddOrEditOrder.h"

#include <QHBoxLayout>

#include "core/Common.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/order/Catalog.h"
#include "data/order/Order.h"
#include "data/order/OrderSave.h"
#include "data/person/Person.h"
#include "kit/MyBtn.h"
#include "kit/MyCheckBox.h"
#include "kit/MyColors.h"
#include "kit/MyDateView.h"
#include "kit/MyEditText.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyScaffold.h"
#include "pages/order/CheckRow.h"

namespace {

bool fullRight(const QString& right)
{
    // Level 2 alone counts as the right; with a lower level the option's row is left out of the
    // page altogether.
    return Access::getValue(right) == 2;
}

} // namespace

// Members are initialised in the order the class declares them, so form_ must stay declared before
// title_, buyer_ and info_, which are made through it. An orderId of 0 or less means a new order.
ActivityAddOrEditOrder::ActivityAddOrEditOrder(qint64 orderId, qint64 buyerId, QWidget* parent)
    : Activity(parent)
    , orderId_(orderId)
    , edit_(orderId > 0)
    , buyerId_(buyerId)
    , form_(body())
    , title_(form_.field(QStringLiteral("عنوان سفارش (اختیاری)")))
    , buyer_(form_.field(QStringLiteral("خریدار (اختیاری)"), {.autoFocus = false,
                                                             .onTap = [this] { pickBuyer(); },
                                                             .prefixIconData = MyIcons::person(Qt::black, 20),
                                                             .readOnly = true}))
    , info_(form_.field(QStringLiteral("اطلاعات بیشتر (اختیاری)"), {.autoFocus = false, .max_lenght = 1000}))
{
    QString date;
    if (edit_) {
        const Order_i order = Order::getInstance(orderId_);
        title_->setText(order.TITLE);
        info_->setText(order.INFO);
        date = order.DATE_TIME;
        // When editing, the stored buyer replaces the constructor's buyerId, which therefore
        // matters for a new order only.
        buyerId_ = order.PERSON_ID;
    }
    // A buyer id of 0 means none is chosen, and the field is then left empty without looking up a
    // name.
    buyer_->setText(buyerId_ != 0 ? Person::getName(buyerId_) : QString());
    date_ = keep(new MyDateView(date, QStringLiteral("تاریخ و ساعت"), {.showClearBtn = true}));
    // Comes last because drawing the page needs date_, which has no value until it is assigned
    // just above.
    refresh();
}

bool ActivityAddOrEditOrder::denied() const
{
    // The rule is asked of OrderSave, by order id, so opening the form and storing an order are
    // judged in one place.
    return OrderSave::denied(orderId_);
}

QWidget* ActivityAddOrEditOrder::frame()
{
    QList<QWidget*> children{title_, buyer_, info_, date_};
    // Redraws because the rows from choices() come and go with this tick. The chosen keys and
    // catalogue are kept meanwhile, so unticking the box again brings them back; they are dropped
    // only in next().
    children.append(CheckRow::make(allProducts_, guarded([this](bool value) {
                                       allProducts_ = value;
                                       draw();
                                   }),
                                   QStringLiteral("همه کالاها")));
    if (!allProducts_)
        children.append(choices());
    // Without the right the flag has no box to change it and keeps its default of false, which is
    // what next() then passes on.
    if (fullRight(QStringLiteral("view_inventory")))
        children.append(CheckRow::make(showStock_, guarded([this](bool value) { showStock_ = value; }),
                                       QStringLiteral("نمایش موجودی")));
    if (fullRight(QStringLiteral("view_buy_price")))
        children.append(CheckRow::make(showBuyPrice_, guarded([this](bool value) { showBuyPrice_ = value; }),
                                       QStringLiteral("نمایش قیمت خرید")));
    auto* nextButton = new MyBtn(guarded([this] { next(); }), QStringLiteral("مرحله بعد"),
                                 {.icon = MyIcons::chevron_left(MyColors::text_always_white(), 20),
                                  .key = QStringLiteral("nextStep"),
                                  .type = 3});
    // The page goes on by its own button, not by a save.
    return MyScaffold::getAddEditUi({}, children, this,
                                    edit_ ? QStringLiteral("ویرایش سفارش") : QStringLiteral("شروع سفارش"),
                                    {.askForExit = false, .bottom = PageForm::centred(nextButton)});
}

// Both captions are computed here from keys_ and catalogId_: three ticked products put a 3 in the
// brackets. They go stale unless a change to either is followed by draw().
QList<QWidget*> ActivityAddOrEditOrder::choices()
{
    auto* products = new MyBtn(guarded([this] { pickProducts(); }),
                               QStringLiteral("انتخاب کالا (") + Test::bold(QString::number(keys_->size())) + u')',
                               {.key = QStringLiteral("pickProducts")});
    auto* catalogRow = new QWidget;
    auto* row = new QHBoxLayout(catalogRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new MyBtn(guarded([this] { pickCatalog(); }),
                             QStringLiteral("انتخاب کاتالوگ") + QStringLiteral(" : ") +
                                 Test::bold(catalogId_ != 0 ? Catalog::getTitle(catalogId_) : QString()),
                             {.key = QStringLiteral("pickCatalog")}),
                   1);
    // The clearing button exists only while a catalogue is chosen. Pressing it sets the id back to
    // 0, and the redraw then removes the button itself.
    if (catalogId_ != 0) {
        auto* clear = new MyIconButtonSmall(guarded([this] {
                                                catalogId_ = 0;
                                                draw();
                                            }),
                                            MyIcons::close(Qt::black, 20));
        clear->setObjectName(QStringLiteral("clearCatalog"));
        row->addWidget(clear);
    }
    return {products, catalogRow};
}

void ActivityAddOrEditOrder::pickBuyer()
{
    Common::openActivity(MyNavi::knownPages().select({.kind = QStringLiteral("person"), .onPicked = guarded([this](const QList<qint64>& chosen) {
                               // An empty choice leaves the present buyer as it was. Otherwise the
                               // first id counts, and the field is updated directly, so no redraw
                               // is needed.
                               if (chosen.isEmpty())
                                   return;
                               buyerId_ = chosen.first();
                               buyer_->setText(Person::getName(buyerId_));
                           })}));
}

void ActivityAddOrEditOrder::pickProducts()
{
    Common::openActivity(MyNavi::knownPages().selectProduct({.multi = true, .onChosen = guarded([this](const QStringList& keys) {
                                      *keys_ = keys;
                                      // A confirmed choice of products, even an empty one, gives
                                      // up the catalogue, since the two exclude each other.
                                      catalogId_ = 0;
                                      draw();
                                  }),
                                  // The ticks changed the very list even when the picker was left without confirming.
                                  .onLeft = guarded([this](const QStringList&) { draw(); }),
                                  .selection = keys_}));
}

void ActivityAddOrEditOrder::pickCatalog()
{
    Common::openActivity(MyNavi::knownPages().select({.kind = Catalog::TABLE, .onPicked = guarded([this](const QList<qint64>& chosen) {
                               if (chosen.isEmpty())
                                   return;
                               catalogId_ = chosen.first();
                               // Emptied in place: the pointer stays the same, so whoever shares
                               // the list sees it emptied too.
                               keys_->clear();
                               draw();
                           })}));
}

void ActivityAddOrEditOrder::next()
{
    // The pager is given no flag for "every product"; an empty key list together with catalogue 0
    // expresses it. Leftovers of an earlier choice must therefore be wiped here.
    if (allProducts_) {
        keys_->clear();
        catalogId_ = 0;
    }
    // Built before the page is closed, because the title, date and information are read from this
    // page's own fields.
    auto* pager = MyNavi::knownPages().catalogPager({.orderId = orderId_,
                                       .buyerId = buyerId_,
                                       .catalogId = catalogId_,
                                       .title = title_->text(),
                                       .dateTime = date_->text(),
                                       .info = info_->text(),
                                       .keys = *keys_,
                                       .showBuyPrice = showBuyPrice_,
                                       .showStock = showStock_});
    // Closing this page before opening the pager lets the pager take its place instead of lying on
    // top of it. Without a navigator there is nothing to close.
    if (MyNavi::navi() != nullptr)
        MyNavi::navi()->closePage(this);
    Common::openActivity(pager);
}
