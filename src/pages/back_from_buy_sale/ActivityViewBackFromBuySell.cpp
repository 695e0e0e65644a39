/*
 * Shows one saved return: its parties, date and texts in a table, and its product lines below.
 * load() reads the row into record_ and frame() draws from it, so a refresh has to pass through
 * load() for new data to appear. The editor, the person page and the record's menu are opened from
 * here by id. When the menu reports the record as removed, the page closes itself.
 */
#include "pages/back_from_buy_sale/ActivityViewBackFromBuySell.h"

#include <QVBoxLayout>

#include "core/Common.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/Tables.h"
#include "data/invoice/Buy_Sell.h"
#include "kit/MyColors.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyScaffold.h"
#include "kit/NaviPages.h"
#include "kit/table/MyTableRow.h"
#include "pages/back_from_buy_sale/BackBuySellMenu.h"

namespace {

void openPerson(qint64 id)
{
    // The person page is looked up by name in the registry, so this code needs no include of it.
    // With no entry, value() yields an empty function and the tap does nothing. The id test also
    // stops a tap on a party without a person's row, such as the seller -1.
    const NaviPages::RecordView open = MyNavi::knownPages().recordViews.value(QStringLiteral("person"));
    if (open && id > 0)
        Common::openActivity(open(id));
}

MyTableRow personRow(const QString& title, qint64 id)
{
    // The lambda holds the id by value, since it outlives this call and the record it came from.
    return {.title = title, .onTap = [id] { openPerson(id); }, .valueView = Tables::getCircleImageByName(id)};
}

} // namespace

ActivityViewBackFromBuySell::ActivityViewBackFromBuySell(qint64 backBuySellId, QWidget* parent)
    : Activity(parent)
    , id_(backBuySellId)
{
    // in_out is named besides the return's own table because the product lines shown below come
    // from there, and they can change while the main row stays the same.
    watch({BackBuySell::TABLE, QStringLiteral("in_out")});
    refresh();
}

bool ActivityViewBackFromBuySell::denied() const
{
    // Sales returns and purchase returns have separate rights. The direction is asked of
    // BackBuySell by id rather than taken from record_, which is empty until load() has run.
    const QString right = BackBuySell::isBackFromSell(id_) ? QStringLiteral("view_back_sell") : QStringLiteral("view_back_buy");
    return Access::isDeny(right, id_);
}

void ActivityViewBackFromBuySell::load()
{
    record_ = BackBuySell::getUpToDate(id_);
}

QWidget* ActivityViewBackFromBuySell::frame()
{
    // The edit action captures the id alone and not the page, as it needs nothing else from it.
    return MyScaffold::getViewUi([id = id_] { BackBuySellMenu::openEditor(id); }, {content(record_)}, this,
                                 QStringLiteral("اطلاعات برگشت کالا"),
                                 {.id = id_,
                                  .onRefresh = guarded([this] { refresh(); }),
                                  .right_fun =
                                      [this] {
                                          // Looked up at the tap, not when the frame is built, so
                                          // a menu registered later is still found; without one
                                          // the button does nothing.
                                          if (const NaviPages::RecordMenu menu =
                                                  MyNavi::knownPages().recordMenus.value(QStringLiteral("back_buy_sell")))
                                              menu(id_, {.context = this, .onRemoved = guarded([this] { removeItem(); })});
                                      },
                                  .table_name = BackBuySell::TABLE});
}

QWidget* ActivityViewBackFromBuySell::content(const BackBuySell_i& record)
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // INSERT_TIME_MILLI is when the row was entered, which can differ from the return date in
    // front of it that the user may set freely.
    const QString date = Test::bold(record.DATE_TIME) + QStringLiteral(" (")
                       + Test::small(Common::timeDifferent(record.INSERT_TIME_MILLI)) + u')';
    QWidget* table = MyTableRow::myTable({personRow(QStringLiteral("خریدار"), record.BUYER_ID),
                                          personRow(QStringLiteral("فروشنده"), record.SELLER_ID),
                                          {.title = QStringLiteral("تاریخ برگشت"), .value = date},
                                          {.title = QStringLiteral("شرح فاکتور"), .value = Test::bold(record.INVOICE_INFO)},
                                          {.title = QStringLiteral("اطلاعات بیشتر"), .value = Test::bold(record.INFO)}});
    column->addWidget(new MyExpandLayout({table}, QStringLiteral("اطلاعات برگشت کالا")));
    column->addSpacing(30);
    // The lines are fetched by the return's id and not taken from record_, which holds the main
    // row.
    column->addWidget(new MyExpandLayout({Buy_Sell::getBuyListAsView(0, id_, this)}, QStringLiteral("لیست برگشت کالا")));
    return page;
}

void ActivityViewBackFromBuySell::removeItem()
{
    // Runs as the menu's onRemoved callback; the record is gone by then, so the page has nothing
    // left to show.
    if (MyNavi* navi = MyNavi::navi())
        navi->closePage(this);
}
