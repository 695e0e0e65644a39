/*
 * Lists a person's past invoices and collects the product lines chosen from them. load() fetches
 * the invoices on a worker and turns them into closed rows; setOpen() reads an invoice's lines
 * when it is first opened and stores them in its row. The choice lives apart from the rows in the
 * shared list selected_, keyed by in_out_id, so searching or closing an invoice does not lose it.
 * Both buildRow() and the button's caption are derived from that state, so a change to it is
 * followed by draw(). apply() hands over the result once.
 */
#include "pages/back_from_buy_sale/ActivitySelectProductFromTransactions.h"

#include <algorithm>

#include "core/S.h"
#include "core/Test.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/invoice/Buy_Sell.h"
#include "data/invoice/InvoiceLines.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"
#include "data/utils/Img.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "pages/pickers/PickTile.h"
#include "pages/pickers/PickerParts.h"

ActivitySelectProductFromTransactions::ActivitySelectProductFromTransactions(bool isBackFromSell, qint64 personId,
                                                                             Callback callback,
                                                                             std::shared_ptr<QList<qint64>> selectedIds,
                                                                             QWidget* parent)
    : RowsPage({.id = &Invoice::id, .matches = [](const Invoice& invoice, const QString& text) { return invoice.title.contains(text); }},
               {.bar = {.hintText = S::search(),
                        .title = isBackFromSell ? QStringLiteral("لیست فروش\u200Cها") : QStringLiteral("لیست خرید\u200Cها")}},
               parent)
    , isBackFromSell_(isBackFromSell)
    , personId_(personId)
    , callback_(std::move(callback))
    , selected_(selectedIds ? std::move(selectedIds) : std::make_shared<QList<qint64>>())
{
    // Must exist before refresh(), because frame() sets its caption and position.
    apply_ = new MyBtn([this] { apply(); }, QString(), {.key = QStringLiteral("applyPastLines"), .type = 3}, this);
    PickerParts::floatAtBottom(apply_);
    refresh();
}

void ActivitySelectProductFromTransactions::load()
{
    // The worker's lambda captures plain copies rather than `this`, so it does not touch the page
    // from another thread. The person was the buyer in the sales a customer returns from, hence
    // asBuyer equals isBackFromSell_.
    loadOnWorker([personId = personId_, asBuyer = isBackFromSell_] { return Buy_Sell::viewableOfParty(personId, asBuyer); },
                 [this](const QList<Buy_Sell_i>& invoices) {
                     QList<Invoice> read;
                     for (const Buy_Sell_i& invoice : invoices) {
                         // `lines` and `open` keep their defaults, so after a reload the invoices
                         // are closed and their lines are read afresh on opening.
                         read.append({.id = invoice.ID,
                                      .title = invoice.DATE_TIME + QStringLiteral(" (") + Test::bold(Formater::formater(invoice.AMOUNT))
                                             + u' ' + G::currency() + u')'});
                     }
                     rowsModel()->setRows(std::move(read));
                     draw();
                 });
}

QWidget* ActivitySelectProductFromTransactions::frame()
{
    // Set at each draw so that the number in brackets follows selected_, including choices in
    // invoices that are now closed or filtered out.
    apply_->setCaption(Test::bold(QStringLiteral("اعمال کالاهای انتخابی"))
                       + Test::small(Test::bold(QStringLiteral(" (") + Formater::formater_int(selected_->size())
                                                + QStringLiteral(" مورد)"))));
    QWidget* drawing = RowsPage::frame();
    PickerParts::placeAtBottom(apply_);
    return drawing;
}

QList<ActivitySelectProductFromTransactions::Line> ActivitySelectProductFromTransactions::loadLines(qint64 buySellId)
{
    QList<Line> lines;
    for (const InOut_i& row : InvoiceLines::returnable(buySellId)) {
        const Product_i product = Product::getInstance(row.PRODUCT_ID);
        // The SKU name is appended for advanced products, where the product name alone would not
        // tell two lines apart.
        QString name = product.NAME;
        if (product.IS_ADVANCED_PRODUCT)
            name += u' ' + SKU::getName(row.SKU_ID);
        // The unit must match the one the count was entered in, so a line with IS_SUB 1 shows
        // UNIT_SUB. A product without a unit name falls back to a general word for number.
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

QWidget* ActivitySelectProductFromTransactions::buildRow(const Invoice& invoice)
{
    QList<QWidget*> children;
    // Row widgets are made only for an open invoice whose lines have been read; a closed one gets
    // an empty section.
    if (invoice.open && invoice.lines) {
        for (const Line& line : *invoice.lines)
            children << lineRow(line);
    }
    // The id is captured instead of a position or the reference, as both may be outdated when the
    // user taps.
    const qint64 id = invoice.id;
    return new MyExpandLayout(children, invoice.title,
                              {.bg_color = MyColors::bg_white(),
                               .head_color = MyColors::bg_white(),
                               .initialStateOpen = invoice.open,
                               .onExpansionChanged = [this, id](bool open) {
                                   // The list builds the row again: once the section's own tap has ended.
                                   QMetaObject::invokeMethod(this, [this, id, open] {
                                       // The position is looked up when the queued call runs,
                                       // because a search or reload may have moved the invoice
                                       // meanwhile. If it is no longer shown, nothing happens.
                                       for (int i = 0; i < shownCount(); ++i) {
                                           if (shownAt(i).id == id)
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
    if (index < 0 || index >= shownCount())
        return;
    // shownAt() gives a const reference into the list, so a copy is changed and then put back into
    // the model.
    Invoice invoice = shownAt(index);
    invoice.open = open;
    // An optional that holds an empty list still counts as read, so an invoice without returnable
    // lines is not queried again. Closing leaves `lines` in place, which makes reopening free of
    // database work.
    if (open && !invoice.lines)
        invoice.lines = loadLines(invoice.id);
    rowsModel()->put(invoice);
    draw();
}

void ActivitySelectProductFromTransactions::toggle(qint64 inOutId)
{
    // removeOne() reports whether it found the id. From [4, 7], toggling 7 gives [4]; toggling it
    // again gives [4, 7]. New ids go to the end, so the list is in the order of choosing.
    if (!selected_->removeOne(inOutId))
        selected_->append(inOutId);
    // The rows themselves have not changed, only selected_, so the model is told to refresh for
    // the tick marks; draw() then updates the count on the button.
    rowsModel()->refresh();
    draw();
}

void ActivitySelectProductFromTransactions::filter(const QString& text)
{
    rowsModel()->setSearch(text);
    draw();
}

void ActivitySelectProductFromTransactions::apply()
{
    if (finished_)
        return;
    // Set before closing, so a second tap on the button cannot deliver the choice twice.
    finished_ = true;
    // The callback and the list are held in locals because closing may end the page's life before
    // they are used. The shared pointer keeps the list alive for the call.
    const Callback callback = callback_;
    const std::shared_ptr<QList<qint64>> chosen = selected_;
    if (MyNavi* navi = MyNavi::navi())
        navi->closePage(this);
    // An empty choice is delivered too, so the callback must accept an empty list.
    if (callback)
        callback(*chosen);
}
