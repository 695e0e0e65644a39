#include "pages/person/ActivityViewPayResive.h"

#include <QPointer>

#include "core/Common.h"
#include "core/S.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/money/FundAcc.h"
#include "data/person/Person.h"
#include "kit/BottomSheetStruct.h"
#include "kit/MyBottomSheet.h"
#include "kit/MyColors.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"
#include "kit/MyText.h"
#include "kit/PageForm.h"
#include "kit/SendTextPopup.h"
#include "kit/table/MyTableRow.h"

namespace {

bool isPayment(const Pay_Recive_i& record)
{
    return record.PAYER_ID == Pay_Recive::BUSINESS;
}

// The record's view page by its role, when that page is built.
std::function<void()> viewOf(const QString& table, qint64 id)
{
    const NaviPages::RecordView make = MyNavi::knownPages().recordViews.value(table);
    if (!make)
        return {};
    return [make, id] { Common::openActivity(make(id)); };
}

MyTableRow partyRow(const QString& title, qint64 party)
{
    return {.title = title, .onTap = [party] { Person::view(party); }, .valueView = PageForm::atStart(Tables::getCircleImageByName(party))};
}

} // namespace

ActivityViewPayResive::ActivityViewPayResive(qint64 id, QWidget* parent)
    : Activity(parent)
    , id_(id)
{
    watch({Pay_Recive::TABLE});
    refresh();
}

bool ActivityViewPayResive::denied() const
{
    const bool payment = Pay_Recive::getPayerId(id_) == Pay_Recive::BUSINESS;
    return Access::isDeny(payment ? QStringLiteral("view_pay") : QStringLiteral("view_recive"), id_);
}

void ActivityViewPayResive::load()
{
    record_ = Pay_Recive::getInstance(id_);
}

QWidget* ActivityViewPayResive::frame()
{
    const Pay_Recive_i& record = record_;
    const bool payment = isPayment(record);
    QList<MyTableRow> rows{
        partyRow(QStringLiteral("پرداخت کننده"), record.PAYER_ID),
        partyRow(QStringLiteral("دریافت کننده"), record.RECEIVER_ID),
        {.title = QStringLiteral("مبلغ") + G::currencyParantez(), .value = Formater::formaterBold(record.AMOUNT)},
    };
    if (record.FUND_ACC_ID >= 1)
        rows.append({.title = payment ? QStringLiteral("برداشت از") : QStringLiteral("واریز به"),
                     .value = Test::bold(FundAcc::getName(record.FUND_ACC_ID)),
                     .onTap = viewOf(FundAcc::TABLE, record.FUND_ACC_ID)});
    rows.append({.title = payment ? QStringLiteral("روش پرداخت") : QStringLiteral("روش دریافت"), .value = record.METHOD});
    const QString since = QStringLiteral(" (") + Common::timeDifferent(record.INSERT_TIME_MILLI) + u')';
    rows.append({.title = payment ? QStringLiteral("تاریخ و زمان پرداخت") : QStringLiteral("تاریخ و زمان دریافت"),
                 .valueView = new MyText(Test::bold(record.DATE_TIME) + Test::small(since),
                                         {.align = Qt::AlignRight | Qt::AlignAbsolute,
                                          .size = 13,
                                          .textDirection = Qt::LeftToRight})});
    if (record.BUY_SELL_ID > 0)
        rows.append({.title = QStringLiteral("ضمیمه شده به"),
                     .value = Test::bold(QString::number(record.BUY_SELL_ID)),
                     .onTap = viewOf(QStringLiteral("buy_sell"), record.BUY_SELL_ID)});
    rows.append({.title = S::more_info(), .value = record.INFO});

    const QString title = payment ? QStringLiteral("اطلاعات پرداخت") : QStringLiteral("اطلاعات دریافتی");
    const qint64 person = record.PAYER_ID == Pay_Recive::BUSINESS || record.RECEIVER_ID == Pay_Recive::BUSINESS
        ? std::max(record.PAYER_ID, record.RECEIVER_ID)
        : 0;
    return MyScaffold::getViewUi([record] { openEditor(record); },
                                 {new MyExpandLayout({MyTableRow::myTable(rows)}, title)}, this, title,
                                 {.id = id_,
                                  .onRefresh = guarded([this] { refresh(); }),
                                  .right_fun = [this, record, person] {
                                      openBottomSheet(this, record, person, guarded([this] { removeItem(); }));
                                  },
                                  .table_name = Pay_Recive::TABLE});
}

void ActivityViewPayResive::removeItem()
{
    if (MyNavi::navi() != nullptr)
        MyNavi::navi()->closePage(this);
}

void ActivityViewPayResive::openEditor(const Pay_Recive_i& record)
{
    const auto& make = MyNavi::knownPages().addOrEditPayRecive;
    if (!make)
        return;
    Common::openActivity(make({.payer_id = record.PAYER_ID, .receiver_id = record.RECEIVER_ID, .pay_recive_id = record.ID}));
}

void ActivityViewPayResive::openBottomSheet(QWidget* context, const Pay_Recive_i& record, qint64 personId,
                                            std::function<void()> removed)
{
    const NaviPages& pages = MyNavi::knownPages();
    const QPointer<QWidget> page(context);
    const qint64 id = record.ID;
    QList<BottomSheetStruct> rows;
    if (record.RECEIVER_ID == Pay_Recive::BUSINESS && pages.sendReciveSms) {
        rows.append({.title = QStringLiteral("ارسال پیامک (سامانه پیامکی)"),
                     .icon = MyIcons::sms(Qt::black),
                     .onTap = [page, id, send = pages.sendReciveSms] {
                         MyBottomSheet::close();
                         MyPopup::dialogAlert(QStringLiteral("ارسال پیامک دریافت"),
                                              {.no_work = [] {},
                                               .title_icon = MyIcons::sms(Qt::black),
                                               .yes = QStringLiteral("ارسال"),
                                               .yes_work = [page, id, send] { send(page, id); }});
                     }});
    }
    rows.append({.title = QStringLiteral("ارسال پیام"),
                 .icon = MyIcons::textSnippet(Qt::black),
                 .onTap = [page, id, personId] {
                     MyBottomSheet::close();
                     SendTextPopup::payReciveSendText(page, id, personId);
                 }});
    if (const auto& print = pages.receiptPrint) {
        rows.append({.title = QStringLiteral("چاپ رسید"),
                     .icon = MyIcons::print(Qt::black),
                     .onTap = [print, id, personId] {
                         MyBottomSheet::close();
                         Common::openActivity(print(id, personId, 0));
                     }});
    }
    rows.append({.title = QStringLiteral("ویرایش"),
                 .icon = MyIcons::edit(Qt::black),
                 .onTap = [record] {
                     MyBottomSheet::close();
                     openEditor(record);
                 }});
    rows.append({.title = isPayment(record) ? QStringLiteral("حذف پرداختی") : QStringLiteral("حذف دریافتی"),
                 .icon = MyIcons::remove(MyColors::red()),
                 .onTap = [record, removed] { askRemove(record, removed); },
                 .edgeColor = MyColors::red()});
    MyBottomSheet::show(rows);
}

void ActivityViewPayResive::askRemove(const Pay_Recive_i& record, std::function<void()> removed)
{
    const bool payment = isPayment(record);
    if (Access::isDeny(payment ? QStringLiteral("edit_pay") : QStringLiteral("edit_recive"), record.ID)) {
        Access::noPermissionPopup();
        return;
    }
    MyBottomSheet::close();
    const qint64 id = record.ID;
    MyPopup::dialogAlert(payment ? QStringLiteral("حذف پرداختی") : QStringLiteral("حذف دریافتی"),
                         {.desc = QStringLiteral("آیا برای حذف مطمئن هستید؟"),
                          .no_work = [] {},
                          .title_icon = MyIcons::remove(Qt::black),
                          .yes_work = [id, removed] {
                              Pay_Recive::remove(id);
                              if (removed)
                                  removed();
                          }});
}
