/*
 * Shows one invoice cost and follows changes to its table. load reads the row into cost_ and frame
 * builds the page from that copy, so load has to run first. The edit form and the row menu come
 * from the shared page table.
 */
#include "pages/store/ActivityViewInvoiceCost.h"

#include "data/Formater.h"
#include "data/G.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyNavi.h"
#include "kit/table/MyTableRow.h"
#include "pages/record/RecordView.h"

ActivityViewInvoiceCost::ActivityViewInvoiceCost(qint64 invoiceCostId, QWidget* parent)
    : Activity(parent)
    , invoiceCostId_(invoiceCostId)
{
    watch({InvoiceCost::TABLE});
    refresh();
}

void ActivityViewInvoiceCost::load()
{
    cost_ = InvoiceCost::getInstance(invoiceCostId_);
}

QWidget* ActivityViewInvoiceCost::frame()
{
    const QString title = QStringLiteral("اطلاعات هزینه");
    // The unit is worked into the price title, so a unit of "kg" gives a price per kg; an empty
    // unit leaves the bracket with no name in it.
    auto* section = new MyExpandLayout(
        {MyTableRow::myTable(
            {{.title = QStringLiteral("عنوان هزینه"), .value = cost_.NAME},
             {.title = QStringLiteral("واحد شمارش"), .value = cost_.UNIT},
             {.title = QStringLiteral("قیمت (هر ") + cost_.UNIT + u')',
              .value = Formater::formaterBold(cost_.PRICE) + u' ' + G::currency() + u' '},
             {.title = QStringLiteral("اطلاعات بیشتر"), .value = cost_.INFO},
             {.title = QStringLiteral("شرح در فاکتور"), .value = cost_.INVOICE_INFO}})},
        title);
    // Handed to the menu as onRemoved, so the page closes once its row is gone instead of showing
    // a removed cost.
    const auto close = guarded([this] { MyNavi::navi()->closePage(this); });
    return RecordView::frame(this, {.title = title,
                                    .table = InvoiceCost::TABLE,
                                    .id = invoiceCostId_,
                                    .sections = {section},
                                    .editor = MyNavi::knownPages().addOrEditInvoiceCost,
                                    .menu = guarded([this, close] {
                                        // Looked up when the menu is opened; without a registered
                                        // menu nothing happens.
                                        if (const NaviPages::RecordMenu menu = MyNavi::knownPages().recordMenus.value(QStringLiteral("invoice_cost")))
                                            menu(invoiceCostId_, {.context = this, .onRemoved = close});
                                    })});
}
