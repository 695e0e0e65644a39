#include "pages/invoice/ActivityPreInvoiceList.h"


#include "core/Common.h"
#include "core/MyDate.h"
#include "core/S.h"
#include "core/Test.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/Tables.h"
#include "data/invoice/PreInvoice.h"
#include "data/person/Person.h"
#include "kit/MyBottomSheet.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/NaviPages.h"
#include "kit/list/LazyQueryModel.h"
#include "pages/invoice/PreInvoiceRow.h"

namespace {

QString listTitle(qint64 personId)
{
    if (personId < 1)
        return QStringLiteral("لیست پیش فاکتور") + QChar(0x200C) + QStringLiteral("ها");
    return QStringLiteral("لیست پیش فاکتور") + QChar(0x200C) + QStringLiteral("های ") + Person::getName(personId);
}

} // namespace

ActivityPreInvoiceList::ActivityPreInvoiceList(qint64 personId, QWidget* parent)
    : ListPage(new LazyQueryModel(PreInvoice::listQuery(personId)), [this](QWidget*, int index) { return buildRow(index); },
               {.bar = {.desc = listTitle(personId), .type = 1},
                .addText = QStringLiteral("پیش فاکتور جدید"),
                .addKey = QStringLiteral("preInvoiceAdd"),
                .addRound = true,
                .onAdd = [this] { openEntry(0, personId_); }},
               parent)
    , personId_(personId)
    , model_(static_cast<LazyQueryModel*>(ListPage::model()))
{
    // A reload after a commit elsewhere may empty or fill the list.
    connect(model_, &LazyQueryModel::modelReset, this, [this] { draw(); });
    refresh();
}

void ActivityPreInvoiceList::load()
{
    model_->reload();
}

QList<QWidget*> ActivityPreInvoiceList::header()
{
    auto* space = new QWidget;
    space->setFixedHeight(10);
    return {space};
}

bool ActivityPreInvoiceList::showsList() const
{
    return !isEmpty();
}

QWidget* ActivityPreInvoiceList::buildRow(int index)
{
    const QVariantMap row = model_->record(index);
    const qint64 id = Test::tInt(row, PreInvoice::ID);
    const qint64 person = Test::tInt(row, PreInvoice::PERSON_ID);
    const QString party = person != 0 ? Test::tString(row, PreInvoice::PARTY_NAME) : Test::tString(row, PreInvoice::NAME);
    const QString date = Test::tString(row, Tables::DATE_TIME);
    auto* tile = new PreInvoiceRow(
        {.title = party + QStringLiteral(" | ") + Formater::formaterBold(Test::tDouble(row, PreInvoice::SUM)) + u' ' + G::currency(),
         .subtitle = date + Test::small(QStringLiteral("  (") + Common::timeDifferent(MyDate::convertDateTimeToMilli(date))
                                        + u')'),
         .onTap = guarded([this, id] { openEntry(id, 0); }),
         .onMenu = guarded([this, id] { openBottomSheet(id); })});
    tile->setObjectName(QStringLiteral("preInvoiceRow"));
    return tile;
}

void ActivityPreInvoiceList::openEntry(qint64 preInvoiceId, qint64 personId)
{
    if (const auto& page = MyNavi::knownPages().addOrEditPreInvoice)
        Common::openActivity(page(preInvoiceId, personId));
}

void ActivityPreInvoiceList::openBottomSheet(qint64 preInvoiceId)
{
    QList<BottomSheetStruct> rows;
    // The sheet goes first in every case: a page pushed from it would stand under it.
    if (MyNavi::knownPages().addOrEditBuySell)
        rows.append({.title = QStringLiteral("تبدیل به فروش"),
                     .icon = MyIcons::shopping_cart(Qt::black, 24),
                     .onTap = [this, preInvoiceId] {
                         MyBottomSheet::close();
                         convertToSale(preInvoiceId);
                     }});
    if (const auto& print = MyNavi::knownPages().invoicePrint)
        rows.append({.title = QStringLiteral("چاپ"), .icon = MyIcons::print(Qt::black), .onTap = [this, print, preInvoiceId] {
                         MyBottomSheet::close();
                         Common::openActivity(print({.preInvoiceId = preInvoiceId}), guarded([this] { draw(); }));
                     }});
    rows.append({.title = QStringLiteral("ویرایش"), .icon = MyIcons::edit(Qt::black), .onTap = [this, preInvoiceId] {
                     MyBottomSheet::close();
                     openEntry(preInvoiceId, 0);
                 }});
    rows.append({.title = QStringLiteral("حذف پیش فاکتور"), .icon = MyIcons::remove(Qt::black), .onTap = [this, preInvoiceId] {
                     MyBottomSheet::close();
                     askRemove(preInvoiceId);
                 }});
    MyBottomSheet::show(rows);
}

void ActivityPreInvoiceList::convertToSale(qint64 preInvoiceId)
{
    if (const auto& page = MyNavi::knownPages().addOrEditBuySell)
        Common::openActivity(page({.buyer_id = -1, .seller_id = -1, .pre_invoice_id = preInvoiceId}));
}

void ActivityPreInvoiceList::askRemove(qint64 preInvoiceId)
{
    MyPopup::dialogAlert(QStringLiteral("حذف پیش فاکتور"), {.desc = QStringLiteral("آیا برای حذف مطمئن هستید؟"),
                                                            .no_work = [] {},
                                                            .title_icon = MyIcons::remove(Qt::black),
                                                            .yes = S::yes(),
                                                            .yes_work = [preInvoiceId] { PreInvoice::remove(preInvoiceId); }});
}
