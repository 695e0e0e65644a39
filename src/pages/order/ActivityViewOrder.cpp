/*
 * Shows one order on a page of its own: load() reads the record and decodes its lines, and frame()
 * stacks the detail table, the buttons, the line count and a row per line from that state.
 * Finalising and editing close this page first and then open the next one from values copied
 * beforehand. A removal works the other way round: the page closes only from the callback that
 * follows it.
 */
#include "pages/order/ActivityViewOrder.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/Formater.h"
#include "data/person/Person.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"
#include "data/product/Service.h"
#include "data/utils/Img.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"
#include "kit/MyText.h"
#include "kit/NaviPages.h"
#include "kit/table/MyTableRow.h"
#include "net/ContactLinks.h"
#include "pages/order/OrderMenu.h"
#include "pages/record/RecordRow.h"

namespace {

const QString kTitle = QStringLiteral("اطلاعات سفارش");
const QString kFinalise = QStringLiteral("نهایی کردن سفارش");
const QString kEdit = QStringLiteral("ویرایش");
const QString kRemove = QStringLiteral("حذف");

// SKU, else product, else service; nothing for a line of none.
QString lineName(const ListStruct& line)
{
    // An id counts as set from 1 up. A line with sku_id 5 and product_id 3 takes the SKU's name;
    // with sku_id 0 and product_id 3 it takes the product's.
    if (line.sku_id >= 1)
        return SKU::getName(line.sku_id);
    if (line.product_id >= 1)
        return Product::getName(line.product_id);
    if (line.service_id >= 1)
        return Service::getName(line.service_id);
    return {};
}

// A text message to the number with an empty body.
QUrl emptyMessage(const QString& mobile)
{
    QUrl url = ContactLinks::sms(mobile);
    // setQuery replaces any query the link came with, so the body is its only parameter.
    url.setQuery(QStringLiteral("body="));
    return url;
}

} // namespace

ActivityViewOrder::ActivityViewOrder(qint64 orderId, QWidget* parent)
    : Activity(parent)
    , orderId_(orderId)
{
    // A sync or another page may change the order under this one.
    watch({Order::TABLE});
    refresh();
}

bool ActivityViewOrder::denied() const
{
    // The right is asked with this order's id, not by its name alone.
    return Access::isDeny(QStringLiteral("view_order"), orderId_);
}

void ActivityViewOrder::load()
{
    // A missing order reads as the empty record: empty values and no lines.
    order_ = Order::getInstance(orderId_);
    // The lines are packed in the record's CONTENT. They are decoded once per load, and frame()
    // only reads the result.
    lines_ = ListStruct::decode(order_.CONTENT).rows;
}

QWidget* ActivityViewOrder::frame()
{
    auto* count = new MyText(Test::bold(QStringLiteral("لیست کالاها "))
                             + Test::small(u'(' + QString::number(lines_.size()) + QStringLiteral(" مورد") + u')'));
    count->setObjectName(QStringLiteral("orderLinesCount"));
    count->setContentsMargins(16, 8, 16, 0);
    QList<QWidget*> children{information(), buttons(), count};
    // The index handed on is the place in lines_, not a count of drawn rows: with a null entry at
    // 1, the row keys run orderLine_0, orderLine_2.
    for (int i = 0; i < lines_.size(); ++i)
        if (lines_.at(i) != nullptr)
            children.append(line(*lines_.at(i), i));
    return MyScaffold::getViewUi({}, children, this, kTitle);
}

QWidget* ActivityViewOrder::information()
{
    QList<MyTableRow> rows{{.title = QStringLiteral("عنوان سفارش"), .value = order_.TITLE},
                           {.title = QStringLiteral("خریدار"), .value = Person::getName(order_.PERSON_ID)}};
    // The phone row is the only one left out when empty, so callOrMessage() is reached only with a
    // number to use.
    if (!order_.MOBILE.isEmpty())
        rows.append({.title = QStringLiteral("شماره تماس"), .value = order_.MOBILE, .onTap = guarded([this] { callOrMessage(); })});
    // Copied so that the tap handler leans neither on the page nor on order_, which the next
    // load() replaces. An empty address keeps its row, but a tap on it does nothing.
    const QString address = order_.ADDRESS;
    rows.append({.title = QStringLiteral("آدرس"), .value = address, .onTap = [address] {
                     if (!address.isEmpty())
                         Common::copyToClipboard(address);
                 }});
    rows.append({.title = QStringLiteral("یادداشت"), .value = order_.NOTE});
    rows.append({.title = QStringLiteral("اطلاعات بیشتر"), .value = order_.INFO});
    rows.append({.title = QStringLiteral("زمان"), .value = order_.DATE_TIME});
    auto* section = new MyExpandLayout({MyTableRow::myTable(rows)}, kTitle, {.single_view_in_row = true});
    section->setContentsMargins(12, 8, 12, 0);
    return section;
}

QWidget* ActivityViewOrder::buttons()
{
    auto* strip = new QWidget;
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(12, 8, 12, 0);
    row->addStretch(1);
    const QColor black = MyColors::text_black();
    // The handlers keep their own copy: finalise() runs after the page was told to close, and
    // order_ belongs to the page.
    const Order_i order = order_;
    row->addWidget(new MyBtn(guarded([this, order] { leaveFor([order] { OrderMenu::finalise(order); }); }), kFinalise,
                             {.icon = MyIcons::add_shopping_cart(black), .key = QStringLiteral("orderFinalise"), .type = 4}));
    row->addWidget(new MyBtn(guarded([this, id = order.ID] { leaveFor([id] { OrderMenu::edit(id); }); }), kEdit,
                             {.icon = MyIcons::edit(black), .key = QStringLiteral("orderEdit"), .type = 4}));
    // The right is checked before the question is put, so a refused user sees the refusal and no
    // question. Closing hangs on the removal callback, not on the tap, so an order that was not
    // removed stays on screen.
    row->addWidget(new MyBtn(guarded([this, order] {
                                 if (!OrderMenu::removalRefused(order.ID))
                                     OrderMenu::askRemove(order, guarded([this] { MyNavi::navi()->closePage(this); }));
                             }),
                             kRemove, {.icon = MyIcons::remove(black), .key = QStringLiteral("orderRemove"), .type = 4}));
    row->addStretch(1);
    return strip;
}

QWidget* ActivityViewOrder::line(const ListStruct& item, int index)
{
    // Picture, unit and tap follow product_id alone, while the title prefers the SKU. A line that
    // has only a service is therefore named after it, but its tap does nothing.
    const qint64 product = item.product_id;
    const QString count = Formater::formater(item.count) + u' ' + Product::getUnit(product, QStringLiteral("عدد"));
    return new RecordRow({.key = QStringLiteral("orderLine_%1").arg(index),
                          .imagePath = Img::imagePath(Product::preImageName, product),
                          .icon = MyIcons::shopping_cart(MyColors::hint(), 24),
                          .title = lineName(item),
                          .subtitle = Test::bold(count),
                          .onTap = [product] {
                              if (product >= 1)
                                  Product::view(product);
                          }});
}

void ActivityViewOrder::callOrMessage()
{
    // Copied because the choice is made after this method has returned.
    const QString mobile = order_.MOBILE;
    const QColor black = MyColors::text_black();
    // Only the number's digits reach a link: the text may have come from the online shop.
    const auto open = [](const QUrl& url) {
        // The choice is taken down before the other application opens, so the user comes back to
        // the order and not to a spent popup.
        MyNavi::navi()->pop();
        QDesktopServices::openUrl(url);
    };
    MyPopup::listAlert({{.title = QStringLiteral("تماس"),
                         .icon = MyIcons::phone(black),
                         .onTap = [open, mobile] { open(ContactLinks::tel(mobile)); }},
                        {.title = QStringLiteral("پیامک"),
                         .icon = MyIcons::sms(black),
                         .onTap = [open, mobile] { open(emptyMessage(mobile)); }}},
                       {.title_icon = MyIcons::mobile(black)});
}

void ActivityViewOrder::leaveFor(std::function<void()> open)
{
    // `open` must own all it uses, since the page is already closing when it runs; the callers
    // capture the order or its id by value. Closing first also keeps this page from staying
    // underneath the new one.
    MyNavi::navi()->closePage(this);
    open();
}
