/*
 * Shows one service with its data and the totals received and given, and follows changes to the
 * service table. load reads the row and the totals into members; frame then composes infoSection
 * and loadSummary, which read nothing themselves. load therefore has to run before frame.
 */
#include "pages/store/ActivityViewService.h"

#include "data/Access.h"
#include "data/Formater.h"
#include "data/G.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyNavi.h"
#include "kit/table/MyTableRow.h"
#include "pages/record/RecordView.h"

namespace {

} // namespace

ActivityViewService::ActivityViewService(qint64 serviceId, QWidget* parent)
    : Activity(parent)
    , serviceId_(serviceId)
{
    watch({Service::TABLE});
    refresh();
}

bool ActivityViewService::denied() const
{
    // The check names the row as well as the right, since some staff may see only the services
    // they added.
    return Access::isDeny(QStringLiteral("view_service"), serviceId_);
}

void ActivityViewService::load()
{
    service_ = Service::getInstance(serviceId_);
    totals_ = Service::totals(serviceId_);
}

QWidget* ActivityViewService::frame()
{
    // Passed to the menu as onRemoved, so the page closes when its service is removed.
    const auto close = guarded([this] { MyNavi::navi()->closePage(this); });
    return RecordView::frame(this, {.title = QStringLiteral("اطلاعات خدمت"),
                                    .table = Service::TABLE,
                                    .id = serviceId_,
                                    .sections = {infoSection(), loadSummary()},
                                    .editor = MyNavi::knownPages().addOrEditService,
                                    .menu = guarded([this, close] {
                                        // The menu is looked up on opening, and a missing entry
                                        // leaves the button without effect.
                                        if (const NaviPages::RecordMenu menu = MyNavi::knownPages().recordMenus.value(QStringLiteral("service")))
                                            menu(serviceId_, {.context = this, .onRemoved = close});
                                    })});
}

QWidget* ActivityViewService::infoSection() const
{
    // Appended to both price titles: a unit of "hour" makes them read as a price per hour.
    const QString per = QStringLiteral(" (هر ") + service_.UNIT + u')';
    // Adds the currency to the two prices; the tax row skips it, being a percentage.
    const auto amount = [](double value) { return Formater::formaterBold(value) + u' ' + G::currency() + u' '; };
    return new MyExpandLayout(
        {MyTableRow::myTable({{.title = QStringLiteral("عنوان خدمت"), .value = service_.NAME},
                              {.title = QStringLiteral("واحد شمارش"), .value = service_.UNIT},
                              {.title = QStringLiteral("هزینه تمام شده") + per, .value = amount(service_.FIX_PRICE)},
                              {.title = QStringLiteral("قیمت") + per, .value = amount(service_.PRICE)},
                              {.title = QStringLiteral("اطلاعات بیشتر"), .value = service_.INFO},
                              {.title = QStringLiteral("شرح در فاکتور"), .value = service_.INVOICE_INFO},
                              {.title = QStringLiteral("درصد مالیات بر ارزش افزوده"), .value = Formater::formaterBold(service_.TAX)}})},
        QStringLiteral("اطلاعات خدمت"));
}

QWidget* ActivityViewService::loadSummary() const
{
    // The totals are quantities, so they carry the service's unit and not the currency: 12
    // received hours show as 12 followed by the unit.
    const QString unit = u' ' + service_.UNIT;
    // Despite its name, this method loads nothing; it formats totals_ as load left it.
    QList<QWidget*> section{MyTableRow::myTable(
        {{.title = QStringLiteral("خدمت دریافت شده"), .value = Formater::formaterBold(totals_.received) + unit},
         {.title = QStringLiteral("خدمت ارايه شده"), .value = Formater::formaterBold(totals_.given) + unit}})};
    // The button can be null, and adding it unchecked would put a null widget into the section.
    if (QWidget* statement = RecordView::statementButton(
            QStringLiteral("برای مشاهده لیست خدمات دریافت شده و ارایه شده روی این قسمت کلیک کنید."), Service::TABLE, serviceId_))
        section << statement;
    return new MyExpandLayout(section, QStringLiteral("آمار خدمت"));
}
