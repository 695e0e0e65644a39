#include "pages/store/ActivityViewService.h"

#include "data/Access.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/product/ServiceSave.h"
#include "kit/MyBottomSheet.h"
#include "kit/MyColors.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/table/MyTableRow.h"
#include "pages/record/RecordMenu.h"
#include "pages/record/RecordView.h"

namespace {

const QString kStatement = QStringLiteral("لیست خدمات دریافت شده و ارایه شده");

} // namespace

ActivityViewService::ActivityViewService(qint64 serviceId, QWidget* parent)
    : Activity(parent)
    , serviceId_(serviceId)
{
    refresh();
}

bool ActivityViewService::denied() const
{
    return Access::isDeny(QStringLiteral("view_service"), serviceId_);
}

void ActivityViewService::load()
{
    service_ = Service::getInstance(serviceId_);
    totals_ = Service::totals(serviceId_);
}

QWidget* ActivityViewService::frame()
{
    const auto redraw = guarded([this] { refresh(); });
    const auto close = guarded([this] { MyNavi::navi()->closePage(this); });
    return RecordView::frame(this, {.title = QStringLiteral("اطلاعات خدمت"),
                                    .table = Service::TABLE,
                                    .id = serviceId_,
                                    .sections = {infoSection(), loadSummary()},
                                    .editor = MyNavi::knownPages().addOrEditService,
                                    .onChange = redraw,
                                    .menu = guarded([this, redraw, close] { openBottomSheet(redraw, close, service_); })});
}

QWidget* ActivityViewService::infoSection() const
{
    const QString per = QStringLiteral(" (هر ") + service_.UNIT + u')';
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
    const QString unit = u' ' + service_.UNIT;
    QList<QWidget*> section{MyTableRow::myTable(
        {{.title = QStringLiteral("خدمت دریافت شده"), .value = Formater::formaterBold(totals_.received) + unit},
         {.title = QStringLiteral("خدمت ارايه شده"), .value = Formater::formaterBold(totals_.given) + unit}})};
    if (QWidget* statement = RecordView::statementButton(
            QStringLiteral("برای مشاهده لیست خدمات دریافت شده و ارایه شده روی این قسمت کلیک کنید."), Service::TABLE, serviceId_))
        section << statement;
    return new MyExpandLayout(section, QStringLiteral("آمار خدمت"));
}

void ActivityViewService::openBottomSheet(std::function<void()> onChange, std::function<void()> onRemoved, const Service_i& service)
{
    const qint64 id = service.ID;
    const QColor white = MyColors::text_always_white();
    const NaviPages& pages = MyNavi::knownPages();
    QList<BottomSheetStruct> rows;
    if (const auto& statement = pages.statement)
        RecordMenu::page(rows, kStatement, MyIcons::list(white, 24), [statement, id] { return statement(Service::TABLE, id); },
                         onChange);
    if (const auto& editor = pages.addOrEditService)
        RecordMenu::page(rows, QStringLiteral("ویرایش"), MyIcons::edit(white), [editor, id] { return editor(id); }, onChange);
    RecordMenu::removal(rows, {.name = service.NAME,
                               .denied = [id] { return ServiceSave::removalDenied(id); },
                               .remove = [id] { return ServiceSave::remove(id); },
                               .onRemoved = std::move(onRemoved)});
    MyBottomSheet::show(rows);
}
