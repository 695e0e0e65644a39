/*
 * Builds the bottom-sheet menu of a person and the dialogs behind its rows. Rows that open a page
 * close every dialog first; others lead to a second dialog, such as the pre-invoice question, the
 * list of returns or the removal choices. The closures capture ids, copies and page functions, so
 * they still work after open has returned. A removal passes a rights check, then a question, and
 * only then reaches RecordMenu::remove.
 */
#include "pages/person/PersonMenu.h"

#include <QPointer>

#include "core/Common.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/person/PersonSave.h"
#include "kit/BottomSheetStruct.h"
#include "kit/MyBottomSheet.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/SendTextPopup.h"
#include "pages/person/TransactionLink.h"
#include "pages/record/RecordMenu.h"

namespace {

const QString kDone = QStringLiteral("عملیات با موفقیت انجام شد.");

// The list dialog under a question that has just closed.
void closeTopDialog()
{
    // Closes a single dialog, and does nothing when there is no navigator or no dialog left.
    if (MyNavi* navi = MyNavi::navi(); navi != nullptr && navi->topDialog() != nullptr)
        navi->closeDialog(navi->topDialog());
}

// Pages stand under the dialogs, so the menu and the dialogs it opened go first, or they
// would hide the page.
void openOverMenu(QWidget* page)
{
    if (MyNavi* navi = MyNavi::navi()) {
        // topDialog is asked again at each pass, so the loop ends only because closeDialog takes
        // the dialog off the stack.
        while (navi->topDialog() != nullptr)
            navi->closeDialog(navi->topDialog());
    }
    // The page is an argument, so it was already built before the first dialog closed.
    Common::openActivity(page);
}

BottomSheetStruct entry(const QString& title, const QIcon& icon, std::function<void()> onTap,
                        std::optional<QColor> edge = std::nullopt)
{
    return {.title = title, .icon = icon, .onTap = std::move(onTap), .edgeColor = edge};
}

// An entry that closes the menu before it acts.
std::function<void()> closingFirst(std::function<void()> action)
{
    // For actions that bring up a dialog of their own: only the sheet goes away, unlike
    // openOverMenu, which clears the whole stack.
    return [action] {
        MyBottomSheet::close();
        action();
    };
}

} // namespace

void PersonMenu::open(qint64 id, const RecordMenuArgs& args)
{
    const NaviPages& pages = MyNavi::knownPages();
    // The page may be destroyed while the menu is up; the closures then see null and not a
    // dangling pointer.
    const QPointer<QWidget> page(args.context);
    // Read once: the removal choices carry this copy, so the name they show is the one from when
    // the menu was opened.
    const Person_i person = Person::getInstance(id);
    QList<BottomSheetStruct> rows;
    // The function is copied into each closure, since this reference into the page table is local
    // to open.
    if (const auto& invoice = pages.addOrEditBuySell) {
        rows << entry(QStringLiteral("فروش جدید"), MyIcons::shopping_cart(Qt::black, 24), [invoice, id] {
                          // The person takes the buyer side in a sale and the seller side in a
                          // purchase; the opposite side is passed as -1.
                          openOverMenu(invoice({.buyer_id = id, .seller_id = -1}));
                      },
                      MyColors::sell_color());
        rows << entry(QStringLiteral("خرید جدید"), MyIcons::shopping_cart(Qt::black, 24), [invoice, id] {
                          openOverMenu(invoice({.buyer_id = -1, .seller_id = id}));
                      },
                      MyColors::buy_color());
    }
    if (const auto& payment = pages.addOrEditPayRecive) {
        rows << entry(QStringLiteral("دریافتی جدید"), MyIcons::wallet(), [payment, id] {
                          // The direction of the money sets the side: the person pays in a receipt
                          // and receives in a payment.
                          openOverMenu(payment({.payer_id = id, .receiver_id = -1}));
                      },
                      MyColors::recive_color());
        rows << entry(QStringLiteral("پرداختی جدید"), MyIcons::wallet(), [payment, id] {
                          openOverMenu(payment({.payer_id = -1, .receiver_id = id}));
                      },
                      MyColors::pay_color());
    }
    if (const auto& statement = pages.personStatement) {
        rows << entry(QStringLiteral("لیست معاملات"), MyIcons::textSnippet(Qt::black),
                      [statement, id] { openOverMenu(statement(id)); });
    }
    // Both pages are required, because the dialog behind this row offers both and calls their
    // functions without testing them.
    if (pages.addOrEditPreInvoice && pages.preInvoiceList)
        rows << entry(QStringLiteral("پیش فاکتور"), MyIcons::file(Qt::black), [id] { preInvoice(id); });
    rows << entry(QStringLiteral("لینک آنلاین معاملات"), MyIcons::link(Qt::black),
                  [page, id] { TransactionLink::request(page, id); });
    // debtSms fetches the same function again and hands it on untested, so this condition keeps an
    // empty one from being called.
    if (pages.sendDebtSms)
        rows << entry(QStringLiteral("ارسال مانده حساب (با سامانه پیامک)"), MyIcons::sms(Qt::black),
                      [page, id] { debtSms(page, id); });
    rows << entry(QStringLiteral("ارسال پیام"), MyIcons::textSnippet(Qt::black),
                  closingFirst([page, id] { SendTextPopup::debtSendText(page, id); }));
    // productBack has no test of its own and depends on this one.
    if (pages.addOrEditProductBack)
        rows << entry(QStringLiteral("برگشت کالا"), MyIcons::refresh(), [id] { productBack(id); },
                      MyColors::back_from_sell_color());
    if (const auto& form = pages.addOrEditPerson) {
        // The empty second argument is the onAdded callback, which is not needed for a person who
        // already exists.
        rows << entry(QStringLiteral("ویرایش"), MyIcons::edit(Qt::black),
                      [form, id] { openOverMenu(form(id, {})); });
    }
    // The row is shown without a rights check, since the right depends on which of the three
    // removals is chosen next.
    rows << entry(QStringLiteral("حذف(حذف شخص یا تاریخچه ...)"), MyIcons::remove(MyColors::red()),
                  closingFirst([person, removed = args.onRemoved] { removalChoices(person, removed); }),
                  MyColors::red());
    MyBottomSheet::show(rows);
}

void PersonMenu::preInvoice(qint64 personId)
{
    const NaviPages& pages = MyNavi::knownPages();
    // Both buttons are real choices here: "no" opens the list of saved pre-invoices and "yes" a
    // new one, so neither just dismisses the question.
    MyPopup::dialogAlert(QStringLiteral("پیش فاکتور"),
                         {.no = QStringLiteral("لیست پیش فاکتورهای ثبت شده"),
                          .no_work = [list = pages.preInvoiceList, personId] { openOverMenu(list(personId)); },
                          .title_icon = MyIcons::file(Qt::black),
                          .yes = QStringLiteral("پیش فاکتور جدید"),
                          .yes_work = [form = pages.addOrEditPreInvoice, personId] {
                              openOverMenu(form(0, personId));
                          }});
}

void PersonMenu::debtSms(QWidget* context, qint64 personId)
{
    // The parameter is a raw pointer, so it is wrapped again before the send closure keeps it.
    const QPointer<QWidget> page(context);
    RecordMenu::askSms({.title = QStringLiteral("ارسال مانده حساب") + u'\n' + QStringLiteral("(با سامانه پیامکی)"),
                        .personId = personId,
                        .text = QStringLiteral("پیامک مانده حساب"),
                        .send = [page, personId, send = MyNavi::knownPages().sendDebtSms] { send(page, personId); }});
}

void PersonMenu::productBack(qint64 personId)
{
    const auto& back = MyNavi::knownPages().addOrEditProductBack;
    // The position of the id carries the kind of return: first for goods that were sold to the
    // person, second for goods bought from the person, with -1 in the other place.
    MyPopup::listAlert({entry(QStringLiteral("برگشت از فروش"), MyIcons::refresh(),
                              [back, personId] { openOverMenu(back(personId, -1, 0)); },
                              MyColors::back_from_sell_color()),
                        entry(QStringLiteral("برگشت از خرید"), MyIcons::refresh(),
                              [back, personId] { openOverMenu(back(-1, personId, 0)); },
                              MyColors::back_from_buy_color())},
                       {.title = QStringLiteral("برگشت کالا"), .title_icon = MyIcons::refresh()});
}

void PersonMenu::removalChoices(const Person_i& person, std::function<void()> removed)
{
    // This list stays open beneath the confirmation of the chosen removal, which is why the yes
    // handlers call closeTopDialog.
    MyPopup::listAlert({entry(QStringLiteral("حذف شخص"), MyIcons::remove(Qt::black),
                              [person, removed] { removePerson(person, removed); }),
                        entry(QStringLiteral("حذف تاریخچه شخص"), MyIcons::remove(Qt::black),
                              [person] { clearHistory(person); }),
                        entry(QStringLiteral("حذف شخص و تمامی معاملات مربوطه"), MyIcons::remove(MyColors::red()),
                              [person, removed] { removeWithHistory(person, removed); })},
                       {.title = QStringLiteral(" حذف ") + person.NAME, .title_icon = MyIcons::remove(Qt::black)});
}

void PersonMenu::removePerson(const Person_i& person, std::function<void()> removed)
{
    // This removal asks for the edit right on this very person, while the two that delete history
    // demand an administrator.
    if (Access::isDeny(QStringLiteral("edit_person"), person.ID)) {
        Access::noPermissionPopup();
        return;
    }
    const qint64 id = person.ID;
    MyPopup::dialogAlert(Test::red(QStringLiteral("حذف شخص")) + u' ' + person.NAME,
                         {.desc = QStringLiteral("آیا برای حذف شخص مطمئن هستید؟"),
                          .no_work = [] {},
                          .title_icon = MyIcons::remove(Qt::black),
                          .yes_work = [id, removed] {
                              // The list goes first, so that it does not remain over the page
                              // while the removal runs and the caller's callback follows.
                              closeTopDialog();
                              RecordMenu::remove([id] { return PersonSave::remove(id); }, removed);
                          }});
}

void PersonMenu::clearHistory(const Person_i& person)
{
    const qint64 id = person.ID;
    askAdmin(QStringLiteral("حذف تاریخچه شخص: "), Person::getName(id),
             QStringLiteral("آیا از حذف تاریخچه این شخص اطمینان دارید؟") + u'\n'
                 + QStringLiteral("با انجام این عملیات، تمام معاملات شخص حذف میشود اما آمار کالاها بدون تغییر باقی خواهد ماند."),
             [id] {
                 // The person stays in the list after this, so there is no removed callback to
                 // pass on; success only shows a message.
                 RecordMenu::remove([id] { return PersonSave::clearHistory(id); },
                                    [] { MyPopup::message(QStringLiteral("حذف تاریخچه شخص"), {.desc = kDone}); });
             });
}

void PersonMenu::removeWithHistory(const Person_i& person, std::function<void()> removed)
{
    const qint64 id = person.ID;
    askAdmin(QStringLiteral("حذف شخص: "), person.NAME,
             QStringLiteral("آیا از حذف معاملات این شخص اطمینان دارید؟") + u'\n'
                 + QStringLiteral("با انجام این عملیات، تمام معاملات شخص حذف میشود و آمار کالاها بهروزرسانی خواهد شد."),
             [id, removed] {
                 // On success the message is put up before the caller's callback runs. That
                 // callback may be empty, hence the test.
                 RecordMenu::remove([id] { return PersonSave::removeWithHistory(id); }, [removed] {
                     MyPopup::message(QStringLiteral("حذف شخص"), {.desc = kDone});
                     if (removed)
                         removed();
                 });
             });
}

void PersonMenu::askAdmin(const QString& redTitle, const QString& name, const QString& question, std::function<void()> onYes)
{
    // The check comes before the question, so a user without the right never sees it and onYes
    // cannot run. Both history removals go through here and need no check of their own.
    if (!Access::isAdmin()) {
        Access::noPermissionPopup();
        return;
    }
    MyPopup::dialogAlert(Test::red(redTitle) + name,
                         {.desc = question,
                          .no = QStringLiteral("خیر"),
                          .no_work = [] {},
                          .title_icon = MyIcons::remove(Qt::black),
                          .yes_work = [onYes] {
                              // The choice list must be closed before onYes, because the removal
                              // may put up a message that would otherwise share the stack with it.
                              closeTopDialog();
                              onYes();
                          }});
}
