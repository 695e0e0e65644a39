/*
 * Lists the live invoice costs and links each row to its page and menu. load fills the row model,
 * buildRow turns one record into a widget, and the settings passed to RowsPage cover search,
 * reading a single row and adding.
 */
#include "pages/store/ActivityListInvoiceCost.h"

#include "core/Common.h"
#include "data/product/Records.h"
#include "data/utils/Img.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "pages/record/RecordRow.h"

// The name is lowercased before the comparison, so the search text must already be in lower case:
// "ship" finds "Shipping", "Ship" would not. An empty text matches every row.
ActivityListInvoiceCost::ActivityListInvoiceCost(QWidget* parent)
    // The search narrows the shown rows in place: rows that still match keep their places,
    // newly matching ones go to the end.
    : RowsPage({.id = &InvoiceCost_i::ID,
                .matches = [](const InvoiceCost_i& cost, const QString& lower) { return cost.NAME.toLower().contains(lower); },
                .narrow = true,
                .readOne = [](qint64 id) { return Records::liveOne(InvoiceCost::columns(), id); },
                .table = InvoiceCost::TABLE},
               {.bar = {.className = QStringLiteral("ActivityListInvoiceCost"),
                        .hintText = QStringLiteral("جستجو در هزینه"),
                        .title = QStringLiteral("هزینههای فاکتور"),
                        .type = 0},
                .addText = QStringLiteral("هزینه جدید"),
                .addKey = QStringLiteral("addInvoiceCost"),
                .addRound = true,
                .onAdd = [] {
                    // Id 0 asks for the form of a new cost. With no form installed, the button
                    // does nothing.
                    if (const auto& editor = MyNavi::knownPages().addOrEditInvoiceCost)
                        Common::openActivity(editor(0));
                },
                .watched = {InvoiceCost::TABLE},
                .pullToSync = true},
               parent)
{
    refresh();
}

void ActivityListInvoiceCost::load()
{
    // Uses the same columns and live filter as readOne, so a row read alone agrees with the full
    // list. No access level is involved.
    rowsModel()->setRows(Records::live(InvoiceCost::columns()));
}

QList<QWidget*> ActivityListInvoiceCost::header()
{
    auto* about = new MyText(QStringLiteral("از این قسمت میتوانید هزینههای مربوط به فاکتور را تعریف کنید. برای مثال هزینه ارسال یا ... "),
                             {.color = MyColors::text_gray(), .size = 13});
    about->setContentsMargins(16, 10, 16, 4);
    return {about};
}

QWidget* ActivityListInvoiceCost::buildRow(const InvoiceCost_i& cost)
{
    // The lambdas copy the ID instead of keeping the cost reference, as they run long after this
    // call has returned.
    return new RecordRow({.key = QStringLiteral("invoice_cost_%1").arg(cost.ID),
                          .imagePath = Img::imagePath(InvoiceCost::preImageName, cost.ID),
                          .icon = MyIcons::tool_case(MyColors::hint()),
                          .title = cost.NAME,
                          .subtitle = RecordRow::priceLine(cost.PRICE),
                          .onTap = [id = cost.ID] { InvoiceCost::view(id); },
                          .onMenu = guarded([this, id = cost.ID] {
                              // The menu is looked up at the moment it is asked for; an
                              // unregistered key gives an empty function, and nothing opens.
                              if (const NaviPages::RecordMenu menu = MyNavi::knownPages().recordMenus.value(QStringLiteral("invoice_cost")))
                                  menu(id, {.context = this});
                          })});
}
