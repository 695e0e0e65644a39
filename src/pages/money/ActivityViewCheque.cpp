/*
 * Shows one cheque and lets the user move it between its states. load() reads the stored row into
 * record_, and frame() builds the page from it. A choice on the switch goes to pick(): waiting and
 * not passed are saved at once, while passing goes through a confirmation, in some cases a fund
 * selection, and then passInto(), which saves and calls back for a refresh. record_ holds the row
 * as last loaded, while state_ holds what the switch shows, so a reload renews the first and
 * leaves the second alone.
 */
#include "pages/money/ActivityViewCheque.h"

#include "core/Common.h"
#include "core/MyDate.h"
#include "core/S.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/money/ChequeSave.h"
#include "data/person/Person.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"
#include "kit/MySegmented.h"
#include "kit/MyText.h"
#include "kit/MyWrap.h"
#include "kit/PageForm.h"
#include "kit/table/MyTableRow.h"
#include "pages/money/ChequeMenu.h"

namespace {

// The party id that stands for the business itself: as receiver it makes the cheque a received
// one, as payer a paid one.
constexpr qint64 kBusiness = -1;
const QString kEditRight = QStringLiteral("edit_cheque");

MyTableRow partyRow(const QString& title, qint64 party)
{
    // The id is captured by value, as the tap comes after this call has returned.
    return {.title = title, .onTap = [party] { Person::view(party); }, .valueView = PageForm::atStart(Tables::getCircleImageByName(party))};
}

void showFailure(const SaveResult& saved)
{
    MyPopup::message(saved.title, {.desc = saved.text});
}

} // namespace

// state_ has to be set before header() runs, which hands it to the switch as the selected segment.
ActivityViewCheque::ActivityViewCheque(qint64 id, QWidget* parent)
    : Activity(parent)
    , id_(id)
    , state_(Cheque::pass_state(id))
{
    watch({Cheque::TABLE});
    refresh();
}

bool ActivityViewCheque::denied() const
{
    return Access::isDeny(QStringLiteral("view_cheque"), id_);
}

void ActivityViewCheque::load()
{
    record_ = Cheque::getInstance(id_);
}

QString ActivityViewCheque::daysRemark(const QString& dueDate)
{
    // An empty date returns here, so the day count is never asked about an empty text.
    if (dueDate.isEmpty())
        return {};
    const qint64 days = MyDate::howDayRemining(dueDate);
    // Only a date at least one day ahead gets a remark: with 3 days left the X becomes 3, while 0
    // or a negative count gives an empty text.
    return days >= 1 ? QStringLiteral("(X روز دیگر)").replace(u'X', QString::number(days)) : QString();
}

QWidget* ActivityViewCheque::header()
{
    const QString title = QStringLiteral("وضعیت چک: ");
    QList<QWidget*> items;
    // Judged on the stored record and not on state_: a passed cheque gets plain text in place of
    // the switch, so no other state can be chosen for it here.
    if (record_.IS_PASSED == Cheque::PASSED) {
        items << new MyText(title + Test::bold(Test::green(QStringLiteral("پاس شده"))));
    } else {
        // Each segment carries its state code as an int, the same value that pick() compares and
        // saves.
        auto* choice = new MySegmented({{QStringLiteral("پاس شده"), int(Cheque::PASSED)},
                                        {QStringLiteral("در انتظار"), int(Cheque::WAITING)},
                                        {QStringLiteral("پاس نشده"), int(Cheque::NOT_PASSED)}},
                                       int(state_), [this](int state) { pick(state); });
        choice->setObjectName(QStringLiteral("chequeState"));
        items << new MyText(title) << choice;
    }
    // On a narrow window the switch goes under its caption.
    return MyWrap::row(items, {.spacing = 8, .margin = 8, .centered = true});
}

QWidget* ActivityViewCheque::frame()
{
    const Cheque_i& record = record_;
    // Decides two things below: whether the date is captioned as received or paid, and whether the
    // endorsement section appears at all.
    const bool received = record.RECEIVER_ID == kBusiness;
    const QString since = QStringLiteral(" (") + Common::timeDifferent(record.INSERT_TIME_MILLI) + u')';
    // The date row brings its own text widget to lay the date left to right. AlignAbsolute keeps
    // it at the right edge, as Qt would otherwise mirror AlignRight in a right-to-left layout.
    const QList<MyTableRow> rows{
        partyRow(QStringLiteral("پرداخت کننده"), record.PAYER_ID),
        partyRow(QStringLiteral("دریافت کننده"), record.RECEIVER_ID),
        {.title = QStringLiteral("مبلغ چک"), .value = Formater::formaterBold(record.AMOUNT) + u' ' + G::currency()},
        {.title = QStringLiteral("تاریخ سررسید"), .value = Test::bold(record.DUE_DATE) + u' ' + Test::small(daysRemark(record.DUE_DATE))},
        {.title = QStringLiteral("شماره چک"), .value = Test::bold(record.CHEQUE_NUMBER)},
        {.title = QStringLiteral("بانک صادر کننده"), .value = Test::bold(record.BANK_NAME)},
        {.title = received ? QStringLiteral("تاریخ دریافت") : QStringLiteral("تاریخ پرداخت"),
         .valueView = new MyText(Test::bold(record.DATE_TIME) + Test::small(since),
                                 {.align = Qt::AlignRight | Qt::AlignAbsolute, .size = 13, .textDirection = Qt::LeftToRight})},
        {.title = S::more_info(), .value = Test::bold(record.INFO)},
    };
    QList<QWidget*> children{header(), new MyExpandLayout({MyTableRow::myTable(rows)}, QStringLiteral("اطلاعات چک"))};
    if (received)
        children << new MyExpandLayout({MyTableRow::myTable({
                                           {.title = QStringLiteral("واگذار شده به"), .value = Person::getName(record.TRANSFER_TO_ID)},
                                           {.title = QStringLiteral("تاریخ واگذاری"), .value = record.TRANSFER_DATE_TIME},
                                       })},
                                       QStringLiteral("اطلاعات واگذاری"));
    return MyScaffold::getViewUi([this] { edit(); }, children, this, QStringLiteral("اطلاعات چک"),
                                 {.id = id_,
                                  .onRefresh = guarded([this] { refresh(); }),
                                  .right_fun = guarded([this] {
                                      // Looked up at the tap and not while the page is built. With
                                      // no menu registered under this key, value() gives an empty
                                      // function and the tap does nothing.
                                      if (const NaviPages::RecordMenu menu = MyNavi::knownPages().recordMenus.value(QStringLiteral("cheque")))
                                          menu(id_, {.context = this, .onRemoved = guarded([this] { removeItem(); })});
                                  }),
                                  .table_name = Cheque::TABLE});
}

// Takes the choices of the switch and also the "لغو" of askPass(), which comes in as the waiting
// state. Where a choice is refused or fails, draw() runs while state_ still holds the old value,
// so the switch goes back to it.
void ActivityViewCheque::pick(int state)
{
    // Moving a cheque between its states can move money: viewing alone is not enough.
    if (Access::isDeny(kEditRight, id_)) {
        Access::noPermissionPopup();
        draw();
        return;
    }
    if (state == Cheque::PASSED) {
        // The switch keeps the cheque's state until the pass is done.
        draw();
        const auto afterPass = guarded([this] { refresh(); });
        // The payer decides which way the money goes: -1 is the business, so the cheque becomes a
        // withdrawal, and with any other payer it is handled as a deposit.
        if (record_.PAYER_ID == kBusiness)
            popupSetWithdrawalToDb(afterPass);
        else
            popupSetDepositmToDb(afterPass);
        return;
    }
    // Only the states other than passed get this far. They need no confirmation and no fund.
    const SaveResult saved = ChequeSave::setState(id_, state);
    if (!saved.ok()) {
        showFailure(saved);
        draw();
        return;
    }
    // Changed only after a successful save, and before refresh(), so that the page built next
    // shows the new choice.
    state_ = state;
    refresh();
}

// Gives no answer back to its caller: only onYes carries the flow on, so whatever has to follow a
// yes belongs inside it.
void ActivityViewCheque::askPass(std::function<void()> onYes)
{
    // "لغو" puts the cheque back to waiting, whatever its state was.
    MyPopup::dialogAlert(S::attention(), {.desc = QStringLiteral("چک پاس شده قابل ویرایش نیست. آیا مطمئن هستید؟"),
                                          .no = QStringLiteral("لغو"),
                                          .no_work = guarded([this] { pick(Cheque::WAITING); }),
                                          .title_icon = MyIcons::errorOutline(),
                                          .yes_work = std::move(onYes)});
}

void ActivityViewCheque::popupSetDepositmToDb(std::function<void()> afterPass)
{
    // record_ is read when the user confirms and not when the dialog opens, so a reload in between
    // counts.
    askPass(guarded([this, afterPass] {
        // The money went on to the endorsee: nothing comes into a fund of the business.
        if (record_.TRANSFER_TO_ID >= 1) {
            // afterPass is wrapped so that the message appears only on success: passInto() skips
            // its callback when the save fails.
            passInto(0, [afterPass] {
                MyPopup::message(QStringLiteral("ثبت شد."));
                afterPass();
            });
            return;
        }
        pickAndPass(afterPass);
    }));
}

// Unlike the deposit side, this opens no selection page: the account stored on the cheque is used
// as it stands.
void ActivityViewCheque::popupSetWithdrawalToDb(std::function<void()> afterPass)
{
    // A cheque saved without its bank account writes its withdrawal from fund 0.
    askPass(guarded([this, afterPass] { passInto(record_.ACCOUNT_ID, afterPass); }));
}

void ActivityViewCheque::pickAndPass(const std::function<void()>& afterPass)
{
    // Closing the selection page without a choice leaves the cheque as it was.
    Common::openActivity(MyNavi::knownPages().select({.kind = QStringLiteral("fund_acc"), .onPicked = guarded([this, afterPass](const QList<qint64>& chosen) {
                               // first() must not be called on an empty list. If several ids come
                               // back, only the first one is used.
                               if (!chosen.isEmpty())
                                   passInto(chosen.first(), afterPass);
                           })}));
}

// The last step of each way to pass a cheque. The fund may be 0, for an endorsed cheque or one
// without a bank account. On failure it shows the reason, leaves state_ alone and never calls
// afterPass, so the callers need no check of their own.
void ActivityViewCheque::passInto(qint64 fund, const std::function<void()>& afterPass)
{
    const SaveResult saved = ChequeSave::pass(id_, fund);
    if (!saved.ok()) {
        showFailure(saved);
        return;
    }
    // Set ahead of afterPass, which refreshes the page.
    state_ = Cheque::PASSED;
    afterPass();
}

void ActivityViewCheque::edit()
{
    // The loaded record is judged there, and a passed cheque gets a message in place of the form.
    ChequeMenu::openEditor(record_);
}

void ActivityViewCheque::removeItem()
{
    // Runs once the row menu has removed the cheque. Without a navigator there is nothing to close
    // the page with, so it stays.
    if (MyNavi::navi() != nullptr)
        MyNavi::navi()->closePage(this);
}
