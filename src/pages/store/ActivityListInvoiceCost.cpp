#include "pages/store/ActivityListInvoiceCost.h"

#include "core/Common.h"
#include "core/ListSearch.h"
#include "data/product/Records.h"
#include "data/utils/Img.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "kit/list/MemoryListModel.h"
#include "pages/record/RecordRow.h"

ActivityListInvoiceCost::ActivityListInvoiceCost(QWidget* parent)
    : ListPage(new MemoryListModel, [this](QWidget*, int index) { return rowWidget(index); },
               {.bar = {.className = QStringLiteral("ActivityListInvoiceCost"),
                        .hintText = QStringLiteral("جستجو در هزینه"),
                        .mChange = [this] { filter(); },
                        .title = QStringLiteral("هزینههای فاکتور"),
                        .type = 0},
                .addText = QStringLiteral("هزینه جدید"),
                .addKey = QStringLiteral("addInvoiceCost"),
                .addRound = true,
                .onAdd = [] {
                    if (const auto& editor = MyNavi::knownPages().addOrEditInvoiceCost)
                        Common::openActivity(editor(0));
                },
                .watched = {InvoiceCost::TABLE},
                .pullToSync = true},
               parent)
    , model_(static_cast<MemoryListModel*>(ListPage::model()))
{
    refresh();
}

void ActivityListInvoiceCost::load()
{
    arrayAll_ = Records::live(InvoiceCost::columns());
    shown_ = arrayAll_;
    select();
}

QList<QWidget*> ActivityListInvoiceCost::header()
{
    auto* about = new MyText(QStringLiteral("از این قسمت میتوانید هزینههای مربوط به فاکتور را تعریف کنید. برای مثال هزینه ارسال یا ... "),
                             {.color = MyColors::text_gray(), .size = 13});
    about->setContentsMargins(16, 10, 16, 4);
    return {about};
}

void ActivityListInvoiceCost::filter()
{
    select();
    draw();
}

void ActivityListInvoiceCost::select()
{
    const QString query = searchText().toLower();
    ListSearch::narrow(shown_, arrayAll_, query, [&query](const InvoiceCost_i& cost) { return cost.NAME.toLower().contains(query); },
                       &InvoiceCost_i::ID);
    model_->reset(int(shown_.size()));
}

QWidget* ActivityListInvoiceCost::rowWidget(int index)
{
    const InvoiceCost_i cost = shown_.value(index);
    return new RecordRow({.key = QStringLiteral("invoice_cost_%1").arg(cost.ID),
                          .imagePath = Img::imagePath(InvoiceCost::preImageName, cost.ID),
                          .icon = MyIcons::tool_case(MyColors::hint()),
                          .title = cost.NAME,
                          .subtitle = RecordRow::priceLine(cost.PRICE),
                          .onTap = [id = cost.ID] { InvoiceCost::view(id); },
                          .onMenu = guarded([this, id = cost.ID] {
                              if (const NaviPages::RecordMenu menu = MyNavi::knownPages().recordMenus.value(QStringLiteral("invoice_cost")))
                                  menu(id, {.context = this});
                          })});
}
