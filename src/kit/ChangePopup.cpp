/*
 * Confirms a saved record with a dialog whose text and buttons depend on its table and, for some
 * tables, on the record itself. show() asks kindOf() for the kind, then either builds a plain
 * dialog or hands over to showReceipt() or showSale(). Buttons get their work from the page makers
 * registered in MyNavi::knownPages(); one that is not registered yields an empty action, and its
 * button is left out. All the dialogs go through confirm().
 */
#include "kit/ChangePopup.h"

#include <QFuture>
#include <QHash>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

#include "core/S.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/invoice/Buy_Sell.h"
#include "data/money/FundAcc.h"
#include "data/person/Pay_Recive.h"
#include "data/person/Person.h"
#include "data/product/InOut.h"
#include "kit/MyBtn.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"

namespace {

// Starts with a space because it is appended directly to the kind's text.
const QString kSaved = QStringLiteral(" ثبت شد.");
const QString kView = QStringLiteral("مشاهده");
const QString kSms = QStringLiteral("ارسال پیامک");

ChangeKind plain(const QString& kind, const QString& view)
{
    return {ChangeKind::Dialog::Plain, kind + kSaved, view};
}

// The record's view page, when that page is built.
std::function<void()> viewAction(const QString& view, qint64 id)
{
    const NaviPages::RecordView make = MyNavi::knownPages().recordViews.value(view);
    // An empty function tells confirm() to drop the button.
    if (!make)
        return {};
    return [make, id] {
        // The navigator is looked up again at the tap, since the dialog may have stayed open for a
        // while.
        if (MyNavi::navi() != nullptr)
            MyNavi::navi()->push(make(id));
    };
}

QWidget* currentPage()
{
    return MyNavi::navi() != nullptr ? MyNavi::navi()->currentPage() : nullptr;
}

// A dialog of one or two actions; without any, a message with "باشه" only.
struct Choice {
    QString caption;
    std::function<void()> action;
};

void confirm(const QString& text, const Choice& first, const Choice& second = {}, QWidget* extraBtns = nullptr)
{
    // Choices without an action are skipped and the rest move up: if the first has none, the
    // second becomes the yes button.
    QList<Choice> choices;
    for (const Choice& choice : {first, second}) {
        if (choice.action)
            choices.append(choice);
    }
    if (choices.isEmpty())
        choices.append({S::ok(), {}});
    MyPopup::dialogAlert(S::attention(), {.desc = text,
                                          .extraBtns = extraBtns,
                                          .no = choices.size() > 1 ? choices[1].caption : QString(),
                                          .no_work = choices.size() > 1 ? choices[1].action : std::function<void()>(),
                                          .yes = choices[0].caption,
                                          .yes_work = choices[0].action});
}

// Closes the dialog that holds the widget.
void closeDialogOf(QWidget* widget)
{
    MyNavi* navi = MyNavi::navi();
    if (navi == nullptr)
        return;
    // The dialog is found by ancestry, so the button needs no pointer to the dialog it is placed
    // in later.
    for (QWidget* dialog : navi->dialogs()) {
        if (dialog->isAncestorOf(widget))
            navi->closeDialog(dialog);
    }
}

// A button of the dialog's extra row; like every button of the dialog it closes it first.
MyBtn* extraButton(const QString& caption, const QIcon& icon, std::function<void()> action)
{
    auto* button = new MyBtn({}, caption, {.icon = icon, .text_size = 13, .type = 3});
    const QPointer<MyBtn> guard(button);
    QObject::connect(button, &QAbstractButton::clicked, button, [guard, action] {
        if (guard != nullptr)
            closeDialogOf(guard);
        // Runs after the dialog is closed, so a page the action pushes does not open beneath it.
        action();
    });
    return button;
}

void printNow(qint64 id)
{
    const auto& print = MyNavi::knownPages().invoicePrint;
    if (!print || MyNavi::navi() == nullptr)
        return;
    // The balances the printed invoice shows: the buyer's, then the seller's.
    const Buy_Sell_i invoice = Buy_Sell::getInstance(id);
    QObject* context = MyNavi::navi();
    const qint64 seller = invoice.SELLER_ID;
    // The two updates are chained, so the print page opens after both have finished. Their bool
    // results are ignored: printing goes on whatever they report. The navigator as context drops
    // the continuations if it is destroyed meanwhile.
    Person::update_by_thread(invoice.BUYER_ID, {.deep_update = false}).then(context, [context, seller, id, print](bool) {
        Person::update_by_thread(seller, {.deep_update = false}).then(context, [id, print](bool) {
            if (MyNavi::navi() != nullptr)
                MyNavi::navi()->push(print({.buySellId = id, .printNow = true}));
        });
    });
}

} // namespace

ChangeKind ChangePopup::kindOf(const QString& table, qint64 id)
{
    // Kinds whose text depends on the table alone.
    static const QHash<QString, QString> byTable{
        {QStringLiteral("cheque"), QStringLiteral("چک با موفقیت")},
        {QStringLiteral("cost"), QStringLiteral("هزینه با موفقیت")},
        {QStringLiteral("deposit"), QStringLiteral("واریز با موفقیت")},
        {QStringLiteral("withdrawal"), QStringLiteral("برداشت با موفقیت")},
        {QStringLiteral("back_buy_sell"), QStringLiteral("برگشت از فروش با موفقیت")},
        {QStringLiteral("store"), QStringLiteral("انبار با موفقیت")},
        {QStringLiteral("catalog"), QStringLiteral("کاتالوگ با موفقیت")},
    };
    // These tables need no record lookup, and the table name doubles as the view's key.
    if (byTable.contains(table))
        return plain(byTable.value(table), table);
    if (table == Pay_Recive::TABLE) {
        // A receiver of -1 marks money received; other values count as a payment. Receipts get
        // their own dialog, which can offer an SMS.
        if (Pay_Recive::getInstance(id).RECEIVER_ID == -1)
            return {ChangeKind::Dialog::Receipt, QStringLiteral("دریافت با موفقیت") + kSaved, table};
        return plain(QStringLiteral("پرداخت با موفقیت"), table);
    }
    if (table == FundAcc::TABLE) {
        const bool fund = FundAcc::getType(id) == FundAcc::TYPE_FUND;
        return plain(fund ? QStringLiteral("صندوق با موفقیت") : QStringLiteral("حساب بانکی با موفقیت"), table);
    }
    if (table == Buy_Sell::TABLE) {
        if (Buy_Sell::isBuy(id))
            return plain(QStringLiteral("خرید با موفقیت"), table);
        return {ChangeKind::Dialog::Sale, QStringLiteral("فروش با موفقیت") + kSaved, table};
    }
    if (table == InOut::TABLE) {
        const InOut_i move = InOut::getInstance(id);
        // A source store of 1 or more makes the move a transfer, which opens under the view key
        // "transfer" instead of the table's name. This test comes before the INPUT one, so a
        // transfer is not reported as plain input or output.
        if (move.FROM_STORE_ID >= 1)
            return plain(QStringLiteral("انتقال کالا با موفقیت"), QStringLiteral("transfer"));
        return plain(move.INPUT > 0 ? QStringLiteral("ورودی با موفقیت") : QStringLiteral("خروجی با موفقیت"), table);
    }
    return {};
}

QString ChangePopup::quickPrintPaper()
{
    // The paper size is stored per user, so the login name is part of the key; A4 stands in until
    // one is saved.
    const QString key = Login::getLoginUserName() + QStringLiteral("__selectedPaperSize");
    return MyPreferences::getPrefrences().getString(key).value_or(QStringLiteral("A4"));
}

void ChangePopup::show(const QString& table, qint64 id)
{
    const ChangeKind kind = kindOf(table, id);
    switch (kind.dialog) {
    case ChangeKind::Dialog::None:
        return;
    case ChangeKind::Dialog::Plain:
        confirm(kind.text, {kView, viewAction(kind.view, id)});
        return;
    case ChangeKind::Dialog::Receipt:
        showReceipt(id);
        return;
    case ChangeKind::Dialog::Sale:
        showSale(id);
        return;
    }
}

void ChangePopup::showReceipt(qint64 id)
{
    std::function<void()> sms;
    // The sender is copied into the action, while the current page is read at the tap, not when
    // the dialog is built.
    if (const auto& send = MyNavi::knownPages().sendReciveSms)
        sms = [send, id] { send(currentPage(), id); };
    // Without an SMS sender the view button takes the first place; without either, confirm() shows
    // a plain OK.
    confirm(kindOf(Pay_Recive::TABLE, id).text, {kSms, sms}, {kView, viewAction(Pay_Recive::TABLE, id)});
}

void ChangePopup::showSale(qint64 id)
{
    const NaviPages& pages = MyNavi::knownPages();
    std::function<void()> review;
    // Opens the same invoice page as the quick print, but without asking it to print at once.
    // Unset, it leaves the dialog without this button.
    if (const auto& print = pages.invoicePrint)
        review = [print, id] {
            if (MyNavi::navi() != nullptr)
                MyNavi::navi()->push(print({.buySellId = id}));
        };

    auto* extra = new QWidget;
    auto* column = new QVBoxLayout(extra);
    column->setContentsMargins(0, 12, 0, 0);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    column->addLayout(row);
    // The equal stretch of 1 gives both extra buttons the same share of the row. The caption names
    // the saved paper size as it is when the dialog is built.
    if (pages.invoicePrint)
        row->addWidget(extraButton(QStringLiteral("چاپ سریع") + QStringLiteral(" (") + quickPrintPaper() + QStringLiteral(") "),
                                   MyIcons::print(Qt::black), [id] { printNow(id); }), 1);
    if (const auto& send = pages.sendSellSms)
        row->addWidget(extraButton(kSms, MyIcons::sms(Qt::black), [send, id] { send(currentPage(), id); }), 1);
    // With neither button the holder would show as an empty strip with its 12 px top margin. It
    // has no parent yet, so it is deleted here, and confirm() gets null.
    if (row->count() == 0) {
        delete extra;
        extra = nullptr;
    }
    confirm(kindOf(Buy_Sell::TABLE, id).text, {kView, viewAction(Buy_Sell::TABLE, id)},
            {QStringLiteral("بازبینی فاکتور"), review}, extra);
}
