#include "pages/store/ActivityViewInvoiceCost.h"

#include "data/Formater.h"
#include "data/G.h"
#include "data/product/InvoiceCostSave.h"
#include "kit/MyBottomSheet.h"
#include "kit/MyColors.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/table/MyTableRow.h"
#include "pages/record/RecordMenu.h"
#include "pages/record/RecordView.h"

ActivityViewInvoiceCost::ActivityViewInvoiceCost(qint64 invoiceCostId, QWidget* parent)
    : Activity(parent)
    , invoiceCostId_(invoiceCostId)
{
    refresh();
}

void ActivityViewInvoiceCost::load()
{
    cost_ = InvoiceCost::getInstance(invoiceCostId_);
}

QWidget* ActivityViewInvoiceCost::frame()
{
    const QString title = QStringLiteral("اطلاعات هزینه");
    auto* section = new MyExpandLayout(
        {MyTableRow::myTable(
            {{.title = QStringLiteral("عنوان هزینه"), .value = cost_.NAME},
             {.title = QStringLiteral("واحد شمارش"), .value = cost_.UNIT},
             {.title = QStringLiteral("قیمت (هر ") + cost_.UNIT + u')',
              .value = Formater::formaterBold(cost_.PRICE) + u' ' + G::currency() + u' '},
             {.title = QStringLiteral("اطلاعات بیشتر"), .value = cost_.INFO},
             {.title = QStringLiteral("شرح در فاکتور"), .value = cost_.INVOICE_INFO}})},
        title);
    const auto redraw = guarded([this] { refresh(); });
    const auto close = guarded([this] { MyNavi::navi()->closePage(this); });
    return RecordView::frame(this, {.title = title,
                                    .table = InvoiceCost::TABLE,
                                    .id = invoiceCostId_,
                                    .sections = {section},
                                    .editor = MyNavi::knownPages().addOrEditInvoiceCost,
                                    .onChange = redraw,
                                    .menu = guarded([this, redraw, close] { openBottomSheet(cost_, redraw, close); })});
}

void ActivityViewInvoiceCost::openBottomSheet(const InvoiceCost_i& cost, std::function<void()> onChange,
                                              std::function<void()> onRemoved)
{
    const qint64 id = cost.ID;
    QList<BottomSheetStruct> rows;
    if (const auto& editor = MyNavi::knownPages().addOrEditInvoiceCost)
        RecordMenu::page(rows, QStringLiteral("ویرایش"), MyIcons::edit(MyColors::text_always_white()),
                         [editor, id] { return editor(id); }, std::move(onChange));
    RecordMenu::removal(rows, {.name = cost.NAME,
                               .denied = [] { return InvoiceCostSave::removalDenied(); },
                               .remove = [id] { return InvoiceCostSave::remove(id); },
                               .onRemoved = std::move(onRemoved)});
    MyBottomSheet::show(rows);
}
