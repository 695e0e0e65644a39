/*
 * Shows the lines of an order one at a time and keeps the counts set on them in lines_ until
 * save() hands them to OrderSave. A button or a keystroke changes lines_ or index_ and then calls
 * draw(), and frame() builds the page anew from those two. The quantity field is the one widget
 * carried over from draw to draw, so that text being typed survives. Because the program writes to
 * that field as well, drawing_ is raised around its own writes and typed() ignores them. wide_ and
 * side_ remember the layout last drawn, which lets a resize redraw only when it matters.
 */
#include "pages/order/ActivityCatalog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/order/Order.h"
#include "data/order/OrderLines.h"
#include "data/order/OrderSave.h"
#include "data/product/Inventory.h"
#include "data/product/Product.h"
#include "data/product/ProductHelper.h"
#include "data/product/ProductCategory.h"
#include "data/utils/Img.h"
#include "kit/BareColumn.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyEditText.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyIcons.h"
#include "kit/MyImageView.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"
#include "kit/MyText.h"

namespace {

constexpr int kQuantityWidth = 200;

// Three half-ellipses behind the tall layout, from back to front.
class PagerBackdrop : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // At a width of 400 the layers have sizes 420, 400 and 345. Each ellipse is as wide as its
    // size and reaches 400 down, but is clipped at its own size, so the front one ends flat at
    // 345.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const int w = width();
        QColor shade(Qt::black);
        shade.setAlphaF(0.54);
        QColor accent = MyColors::color_attention();
        QColor faded = accent;
        faded.setAlphaF(0.6);
        const std::pair<int, QColor> layers[] = {{w + 20, shade}, {w, faded}, {w - 55, accent}};
        for (const auto& [size, colour] : layers) {
            // A canvas 55 wide or less leaves the front layer no size: a width of 50 gives -5, and
            // the layer is skipped.
            if (size <= 0)
                continue;
            painter.save();
            painter.setClipRect(0, 0, w, size);
            painter.setBrush(colour);
            // Centred on the middle of the canvas's top edge: as wide as the canvas is tall.
            painter.drawEllipse(QPointF(w / 2.0, 0), size / 2.0, double(w));
            painter.restore();
        }
    }
};

MyText* whiteText(const QString& text, qreal size = 15, bool bold = false)
{
    return new MyText(text, {.bold = bold, .color = MyColors::text_always_white(), .size = size});
}

QWidget* iconRow(const QIcon& icon, const QString& text)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* mark = new QLabel;
    mark->setPixmap(icon.pixmap(18, 18));
    layout->addWidget(mark);
    layout->addWidget(whiteText(text), 1);
    return row;
}

QString money(double value)
{
    return Formater::formater(value) + u' ' + G::currency();
}

} // namespace

// lines_ is built from args_, not from args, which has already been moved from. This relies on
// args_ being declared before lines_ in the class.
ActivityCatalog::ActivityCatalog(CatalogPagerArgs args, QWidget* parent)
    : Activity(parent)
    , args_(std::move(args))
    , lines_(OrderLines::ofOrder(args_.catalogId, args_.keys, args_.orderId))
{
    // Each display option needs both the caller's wish and level 2 of its right. The result is
    // written back to args_, so infoRows() and the getters need look at nothing but the flag.
    args_.showBuyPrice = args_.showBuyPrice && Access::getValue(QStringLiteral("view_buy_price")) == 2;
    args_.showStock = args_.showStock && Access::getValue(QStringLiteral("view_inventory")) == 2;
    quantity_ = keep(new MyEditText({}, {.autoFocus = false,
                                         .onChanged = guarded([this](const QString& text) { typed(text); }),
                                         .onEditingComplete = guarded([this] {
                                             // Storing the same count again is done for the side
                                             // effect: setCount() rewrites the field in the
                                             // formatted form once typing is over. With no lines
                                             // there is no count to read at index_.
                                             if (!lines_.isEmpty())
                                                 setCount(lines_.count(index_));
                                         })}));
    quantity_->setObjectName(QStringLiteral("quantity"));
    quantity_->setMaximumWidth(kQuantityWidth);
    // The page must be able to hold the focus itself, since key presses go to the focused widget
    // first and keyPressEvent() would otherwise miss the arrows. The quantity field does not take
    // the focus on opening for the same reason.
    setFocusPolicy(Qt::StrongFocus);
    refresh();
    setFocus();
}

bool ActivityCatalog::wide() const
{
    // A square window counts as tall.
    return width() > height();
}

int ActivityCatalog::pictureSide() const
{
    // A square of 9/10 of the width, or half the height on a screen much wider than tall;
    // at most half the width in the tall layout.
    const int side = width() > 0.6 * height() ? height() / 2 : int(width() * 0.9);
    // A window of 1200 by 800 gives 400, half the height. One of 600 by 800 also starts at 400,
    // but it is tall and the cap brings it down to 300.
    return wide() ? side : std::min(side, width() / 2);
}

// frame() stores the two values compared here, so a resize that changes neither the layout nor the
// picture's side causes no redraw.
void ActivityCatalog::resizeEvent(QResizeEvent* event)
{
    Activity::resizeEvent(event);
    // Drawn at the window's size as soon as it has one, not at the first press: the picture
    // takes its size from the page, and the controls under it would move under the pointer.
    if (wide() != wide_ || pictureSide() != side_)
        draw();
}

// The arrows need no range check, as moveTo() refuses a page that does not exist. Escape asks
// before closing only when pressed without a modifier and with at least one line counted;
// otherwise it goes to the base class like other keys.
void ActivityCatalog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Right)
        moveTo(index_ + 1);
    else if (event->key() == Qt::Key_Left)
        moveTo(index_ - 1);
    else if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && lines_.totals().lines > 0)
        MyScaffold::askForClose(this);  // the counts typed so far are not stored yet
    else
        Activity::keyPressEvent(event);
}

// Keeps index_ a valid position as long as there are lines. With none, every index is refused and
// index_ stays 0.
void ActivityCatalog::moveTo(int index)
{
    if (index < 0 || index >= lines_.size() || index == index_)
        return;
    index_ = index;
    draw();
}

QWidget* ActivityCatalog::frame()
{
    // Recorded before the return for an empty list, so that resizeEvent() has current values to
    // compare with on the empty page too.
    wide_ = wide();
    side_ = pictureSide();
    if (lines_.isEmpty())
        return emptyFrame();
    const ListStruct& line = lines_.line(index_);
    // Writing to the field can report a change just as typing does. Without the flag typed() would
    // store the formatted text as the count and ask for another draw in the middle of this one.
    drawing_ = true;
    // A page's count is shown as it opens; then what the user types stays as typed while it
    // reads as the count (an empty field as 0).
    if (shownIndex_ != index_ || Test::tDouble(quantity_->text()) != line.count)
        quantity_->setText(Formater::formater(line.count));
    // Starts at -1, which matches no page, so the first draw fills the field. Later draws of the
    // same page write to it only if its text no longer reads as the line's count.
    shownIndex_ = index_;
    quantity_->setLabelText(line.unit.isEmpty() ? QStringLiteral("عدد") : line.unit);
    drawing_ = false;

    auto* image = new MyImageView(Img::imagePath(Product::preImageName, line.product_id), {.size = side_});
    auto* details = new QWidget;
    QVBoxLayout* column = BareColumn::fill(details);
    column->setSpacing(10);
    // In the tall layout the navigation stands under the picture with the product's details; in
    // the wide one it runs above both.
    if (!wide_)
        column->addWidget(navigation());
    column->addWidget(whiteText(line.name, 20, true));
    for (QWidget* row : infoRows(line))
        column->addWidget(row);
    column->addWidget(priceBox(line), 0, wide_ ? Qt::AlignLeading : Qt::AlignHCenter);
    // Beside the picture on wide screens, where the column has room to spare; under the
    // quantity on tall ones.
    if (wide_)
        column->addWidget(totals(), 0, Qt::AlignLeading);

    auto* page = wide_ ? new QWidget : new PagerBackdrop;
    page->setObjectName(QStringLiteral("orderPage"));
    QVBoxLayout* layout = BareColumn::fill(page);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(16);
    if (wide_) {
        layout->addWidget(navigation());
        auto* row = new QHBoxLayout;
        row->addWidget(image, 0, Qt::AlignTop);
        row->addWidget(details, 1, Qt::AlignTop);
        layout->addLayout(row);
    } else {
        layout->addWidget(image, 0, Qt::AlignHCenter);
        layout->addWidget(details);
    }
    layout->addWidget(quantityRow(), 0, Qt::AlignHCenter);
    if (!wide_)
        layout->addWidget(totals(), 0, Qt::AlignHCenter);
    layout->addStretch(1);

    auto* whole = new QWidget;
    whole->setLayoutDirection(Qt::RightToLeft);
    whole->setAutoFillBackground(true);
    MyColors::setBackground(whole, MyColors::color_primary_dark());
    QGridLayout* grid = new QGridLayout(whole);
    grid->setContentsMargins(0, 0, 0, 0);
    // The page and the close button share one grid cell, and the button, added second, lies on
    // top. Only the tall page scrolls.
    grid->addWidget(wide_ ? page : MyScaffold::verticalScroll(page), 0, 0);
    // In a right-to-left widget AlignRight alone would mean the left edge; AlignAbsolute holds the
    // button at the real right.
    grid->addWidget(closeButton(), 0, 0, Qt::AlignTop | Qt::AlignRight | Qt::AlignAbsolute);
    return whole;
}

// Reads no line and leaves out the quantity field, so it works with an empty list, where index_
// points at nothing.
QWidget* ActivityCatalog::emptyFrame()
{
    auto* whole = new QWidget;
    whole->setLayoutDirection(Qt::RightToLeft);
    MyColors::setBackground(whole, MyColors::color_primary_dark());
    QVBoxLayout* column = BareColumn::fill(whole);
    column->addWidget(closeButton(), 0, Qt::AlignTop | Qt::AlignRight | Qt::AlignAbsolute);
    column->addStretch(1);
    column->addWidget(whiteText(QStringLiteral("کالایی برای نمایش وجود ندارد."), 16, true), 0, Qt::AlignHCenter);
    column->addStretch(1);
    return whole;
}

// The row takes the page's right-to-left direction, so the button to the end, added first, stands
// on the right, the same side as the arrow key for the next page.
QWidget* ActivityCatalog::navigation()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* last = new MyBtn(guarded([this] { moveTo(int(lines_.size()) - 1); }), QStringLiteral("< انتها"),
                           {.key = QStringLiteral("lastPage"), .text_color = MyColors::text_always_white(), .type = 6});
    auto* first = new MyBtn(guarded([this] { moveTo(0); }), QStringLiteral("ابتدا >"),
                            {.key = QStringLiteral("firstPage"), .text_color = MyColors::text_always_white(), .type = 6});
    // index_ counts from 0, so the first page is shown as 1.
    auto* place = whiteText(QString::number(lines_.size()) + QStringLiteral(" از ") + QString::number(index_ + 1), 12);
    place->setObjectName(QStringLiteral("pagePlace"));
    place->setAlignment(Qt::AlignCenter);
    layout->addWidget(last, 1);
    layout->addWidget(place, 1);
    layout->addWidget(first, 1);
    return row;
}

// The rows vary with the product and the options: one without a group gets no group row, and the
// buying price and stock are looked up only when their rows are shown, then again at each redraw.
QList<QWidget*> ActivityCatalog::infoRows(const ListStruct& line)
{
    QList<QWidget*> rows;
    const QColor white = MyColors::text_always_white();
    if (const QString group = ProductCategory::getGroupLongName(line.product_id); !group.isEmpty())
        rows.append(iconRow(MyIcons::list(white, 18), QStringLiteral("گروه کالایی: ") + group));
    if (args_.showBuyPrice)
        rows.append(iconRow(MyIcons::attach_money(white, 18),
                            QStringLiteral("قیمت خرید: ") + money(Product::getPrice(line.product_id, Product::BUY_PRICE))));
    if (args_.showStock) {
        const inventory_i stock = Inventory::getProductInventorySlow(line.product_id);
        rows.append(iconRow(MyIcons::store(white, 18),
                            QStringLiteral("موجودی: ")
                                + ProductHelper::getproductInventoryAsString(line.unit, line.sub_unit, stock.INVENTORY,
                                                                             stock.SUB_INVENTORY,
                                                                             Product::getZarib(line.product_id))));
    }
    return rows;
}

QWidget* ActivityCatalog::priceBox(const ListStruct& line)
{
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    // No gap between the two labels, so that they read as one box in two colours.
    layout->setSpacing(0);
    auto* label = whiteText(QStringLiteral("قیمت "), 15, true);
    label->setAutoFillBackground(true);
    MyColors::setBackground(label, MyColors::color_attention());
    label->setContentsMargins(10, 4, 10, 4);
    auto* fee = new MyText(money(line.fee), {.bold = true, .color = MyColors::text_always_black()});
    fee->setAutoFillBackground(true);
    MyColors::setBackground(fee, MyColors::text_always_white());
    fee->setContentsMargins(10, 4, 10, 4);
    fee->setObjectName(QStringLiteral("fee"));
    layout->addWidget(label);
    layout->addWidget(fee);
    return box;
}

QWidget* ActivityCatalog::quantityRow()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* plus = new MyIconButtonSmall(guarded([this] { plusOne(); }), MyIcons::add(MyColors::text_always_white()));
    plus->setObjectName(QStringLiteral("plusOne"));
    auto* minus = new MyIconButtonSmall(guarded([this] { minusOne(); }), MyIcons::dash(MyColors::text_always_white()));
    minus->setObjectName(QStringLiteral("minusOne"));
    layout->addWidget(plus);
    // The kept field is moved into the new row at each draw, while the buttons beside it are made
    // afresh.
    layout->addWidget(quantity_);
    layout->addWidget(minus);
    return row;
}

QWidget* ActivityCatalog::totals()
{
    const OrderTotals sums = lines_.totals();
    auto* box = new QWidget;
    // Hidden while nothing is counted, its place kept: the first count shows it without
    // moving the quantity's buttons from under the pointer.
    QSizePolicy place = box->sizePolicy();
    place.setRetainSizeWhenHidden(true);
    box->setSizePolicy(place);
    // The save button sits inside this box, so it can be pressed only once a line has been
    // counted.
    box->setVisible(sums.lines > 0);
    QVBoxLayout* column = BareColumn::fill(box);
    column->setSpacing(8);
    auto* text = whiteText(QStringLiteral("کالاها: ") + Formater::formater_int(sums.lines) + u'\n' +
                           QStringLiteral("تعداد کل: ") + Formater::formater(sums.count) + u'\n' + money(sums.amount));
    text->setObjectName(QStringLiteral("orderTotals"));
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    column->addWidget(new MyBtn(guarded([this] { save(); }), QStringLiteral("ذخیره لیست"),
                                {.key = QStringLiteral("saveOrder"), .type = 3}),
                      0, Qt::AlignHCenter);
    return box;
}

QWidget* ActivityCatalog::closeButton()
{
    // The member has to be called through this->, because the local variable named close hides it
    // here.
    auto* close = new MyIconButtonSmall(guarded([this] { this->close(); }), MyIcons::close(MyColors::silver()));
    close->setObjectName(QStringLiteral("closePager"));
    return close;
}

// The field is written before draw(), so frame() finds that its text matches the count. Unlike
// typed(), this replaces what the user sees with the formatted number.
void ActivityCatalog::setCount(double count)
{
    lines_.setCount(index_, count);
    drawing_ = true;
    quantity_->setText(Formater::formater(count));
    drawing_ = false;
    draw();
}

void ActivityCatalog::plusOne()
{
    // Starts from what the field shows: 2.5 becomes 3.5, and an empty field, read as 0, becomes 1.
    if (!lines_.isEmpty())
        setCount(Common::sum2(Test::tDouble(quantity_->text()), 1));
}

void ActivityCatalog::minusOne()
{
    if (lines_.isEmpty())
        return;
    const double count = Common::sum2(Test::tDouble(quantity_->text()), -1);
    // A step below zero is dropped, not rounded up to zero: 1 goes to 0, but 0.5 would give -0.5
    // and stays 0.5.
    if (count >= 0)
        setCount(count);
}

void ActivityCatalog::typed(const QString& text)
{
    // Changes made by frame() or setCount() arrive here too and are ignored; the line already
    // holds their count.
    if (drawing_ || lines_.isEmpty())
        return;
    // Read as typed: the shown form follows when the field is left, so a decimal point can be typed.
    lines_.setCount(index_, Test::tDouble(text));
    draw();
}

void ActivityCatalog::save()
{
    const SaveResult saved = OrderSave::save({.ID = args_.orderId,
                                              .PERSON_ID = args_.buyerId,
                                              .TITLE = args_.title,
                                              .DATE_TIME = args_.dateTime,
                                              .INFO = args_.info},
                                             lines_);
    // After a failure the page stays open with its counts still in lines_, so the user can try
    // again.
    if (!saved.ok()) {
        MyPopup::message(saved.title, {.desc = saved.text});
        return;
    }
    close();
}

// Hides QWidget::close(), which is not virtual: a call through a base pointer would run Qt's
// version and not take the page off the navigator. Without a navigator this does nothing.
void ActivityCatalog::close()
{
    if (MyNavi::navi() != nullptr)
        MyNavi::navi()->closePage(this);
}
