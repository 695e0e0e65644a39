#include "pages/back_from_buy_sale/ActivitySelectProductFromTransactions.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include <algorithm>

#include "core/Common.h"
#include "core/S.h"
#include "core/Test.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/invoice/Buy_Sell.h"
#include "data/invoice/InvoiceLines.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"
#include "data/utils/Img.h"
#include "kit/BareColumn.h"
#include "kit/MyAppBar.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/list/MemoryListModel.h"
#include "kit/list/MyList.h"
#include "pages/pickers/PickTile.h"

namespace {

// As the pickers' floating buttons stand above the bottom.
constexpr int kButtonMargin = 16;

} // namespace

ActivitySelectProductFromTransactions::ActivitySelectProductFromTransactions(bool isBackFromSell, qint64 personId,
                                                                             Callback callback,
                                                                             std::shared_ptr<QList<qint64>> selectedIds,
                                                                             QWidget* parent)
    : Activity(parent)
    , isBackFromSell_(isBackFromSell)
    , personId_(personId)
    , callback_(std::move(callback))
    , selected_(selectedIds ? std::move(selectedIds) : std::make_shared<QList<qint64>>())
{
    MyColors::setBackground(this, MyColors::bg_light());
    bar_ = keep(new MyAppBar({.edtControl = &search_,
                              .hintText = S::search(),
                              .mChange = [this] { filter(search_); },
                              .title = isBackFromSell_ ? QStringLiteral("لیست فروش\u200Cها")
                                                       : QStringLiteral("لیست خرید\u200Cها")}));
    model_ = new MemoryListModel(this);
    list_ = keep(new MyList(model_, [this](QWidget*, int index) { return buildRow(index); }));
    apply_ = keep(new MyBtn([this] { apply(); }, QString(), {.key = QStringLiteral("applyPastLines"), .type = 3}));
    refresh();
}

void ActivitySelectProductFromTransactions::load()
{
    loadOnWorker([personId = personId_, asBuyer = isBackFromSell_] { return Buy_Sell::viewableOfParty(personId, asBuyer); },
                 [this](const QList<Buy_Sell_i>& invoices) {
                     all_.clear();
                     for (const Buy_Sell_i& invoice : invoices) {
                         all_.append({.id = invoice.ID,
                                      .title = invoice.DATE_TIME + QStringLiteral(" (") + Test::bold(Formater::formater(invoice.AMOUNT))
                                             + u' ' + G::currency() + u')'});
                     }
                     filter(search_);
                 });
}

QWidget* ActivitySelectProductFromTransactions::frame()
{
    model_->reset(int(shown_.size()));
    apply_->setCaption(Test::bold(QStringLiteral("اعمال کالاهای انتخابی"))
                       + Test::small(Test::bold(QStringLiteral(" (") + Formater::formater_int(selected_->size())
                                                + QStringLiteral(" مورد)"))));
    auto* drawing = new QWidget;
    QVBoxLayout* column = BareColumn::fill(drawing);
    column->addWidget(bar_);
    // The button floats over the rows, in the middle of the bottom.
    auto* rows = new QGridLayout;
    rows->setContentsMargins(0, 0, 0, 0);
    auto* rowsView = shown_.isEmpty() ? Common::emptyUi() : static_cast<QWidget*>(list_);
    rowsView->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    rows->addWidget(rowsView, 0, 0);
    auto* floating = new QVBoxLayout;
    floating->setContentsMargins(0, 0, 0, kButtonMargin);
    floating->addStretch(1);
    floating->addWidget(apply_, 0, Qt::AlignHCenter);
    rows->addLayout(floating, 0, 0);
    column->addLayout(rows, 1);
    return drawing;
}

QList<ActivitySelectProductFromTransactions::Line> ActivitySelectProductFromTransactions::loadLines(qint64 buySellId)
{
    QList<Line> lines;
    for (const InOut_i& row : InvoiceLines::returnable(buySellId)) {
        const Product_i product = Product::getInstance(row.PRODUCT_ID);
        QString name = product.NAME;
        if (product.IS_ADVANCED_PRODUCT)
            name += u' ' + SKU::getName(row.SKU_ID);
        QString unit = row.IS_SUB == 1 ? product.UNIT_SUB : product.UNIT;
        if (unit.isEmpty())
            unit = QStringLiteral("تعداد");
        lines.append({.in_out_id = row.ID,
                      .product_id = row.PRODUCT_ID,
                      .title = name + QStringLiteral(" (") + Test::bold(Formater::formater(std::max(row.INPUT, row.OUTPUT)))
                          + u' ' + unit + u')'});
    }
    return lines;
}

QWidget* ActivitySelectProductFromTransactions::buildRow(int index)
{
    if (index < 0 || index >= shown_.size())
        return nullptr;
    const Invoice& invoice = all_.at(shown_.at(index));
    QList<QWidget*> children;
    if (invoice.open && invoice.lines) {
        for (const Line& line : *invoice.lines)
            children << lineRow(line);
    }
    const qint64 id = invoice.id;
    return new MyExpandLayout(children, invoice.title,
                              {.bg_color = MyColors::bg_white(),
                               .head_color = MyColors::bg_white(),
                               .initialStateOpen = invoice.open,
                               .onExpansionChanged = [this, id](bool open) {
                                   // The list builds the row again: once the section's own tap has ended.
                                   QMetaObject::invokeMethod(this, [this, id, open] {
                                       for (int i = 0; i < shown_.size(); ++i) {
                                           if (all_.at(shown_.at(i)).id == id)
                                               setOpen(i, open);
                                       }
                                   }, Qt::QueuedConnection);
                               },
                               .title_color = MyColors::text_black()});
}

QWidget* ActivitySelectProductFromTransactions::lineRow(const Line& line)
{
    const qint64 id = line.in_out_id;
    const bool chosen = selected_->contains(id);
    return new PickTile({.imagePath = Img::imagePath(Product::preImageName, line.product_id),
                         .icon = MyIcons::box(MyColors::text_gray()),
                         .title = line.title,
                         .checked = chosen,
                         .onChecked = [this, id](bool) { toggle(id); },
                         .highlight = chosen,
                         .onTap = [this, id] { toggle(id); }});
}

void ActivitySelectProductFromTransactions::setOpen(int index, bool open)
{
    if (index < 0 || index >= shown_.size())
        return;
    Invoice& invoice = all_[shown_.at(index)];
    invoice.open = open;
    if (open && !invoice.lines)
        invoice.lines = loadLines(invoice.id);
    draw();
}

void ActivitySelectProductFromTransactions::toggle(qint64 inOutId)
{
    if (!selected_->removeOne(inOutId))
        selected_->append(inOutId);
    draw();
}

void ActivitySelectProductFromTransactions::filter(const QString& text)
{
    search_ = text;
    shown_.clear();
    for (int i = 0; i < all_.size(); ++i) {
        if (text.isEmpty() || all_.at(i).title.contains(text))
            shown_.append(i);
    }
    draw();
}

void ActivitySelectProductFromTransactions::apply()
{
    if (finished_)
        return;
    finished_ = true;
    const Callback callback = callback_;
    const std::shared_ptr<QList<qint64>> chosen = selected_;
    if (MyNavi* navi = MyNavi::navi())
        navi->closePage(this);
    if (callback)
        callback(*chosen);
}
