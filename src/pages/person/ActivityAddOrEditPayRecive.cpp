/*
 * Enters or edits one payment or receipt between two parties. The constructor fills the fields
 * once, and frame() lays the same fields out again at each drawing, so picking a party can redraw
 * the page without losing what was typed. record() gathers the form into one row, which save() has
 * checked and then updates or inserts. An insert may still be working out totals when it returns;
 * saving_ bars another save from then on.
 */
#include "pages/person/ActivityAddOrEditPayRecive.h"

#include <QCoreApplication>
#include <QHBoxLayout>

#include "core/Common.h"
#include "core/S.h"
#include "core/Test.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/draft/Pay_Recive_Draft.h"
#include "data/money/FundAcc.h"
#include "data/person/Pay_Recive.h"
#include "data/person/Person.h"
#include "kit/MyBtn.h"
#include "kit/MyDateView.h"
#include "kit/MyEditText.h"
#include "kit/MyIcons.h"
#include "kit/MyImageView.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"
#include "pages/person/PartyField.h"

// An unsaved line is confirmed with its invoice, not on its own: its table has no confirmation.
ActivityAddOrEditPayRecive::ActivityAddOrEditPayRecive(const PayRecivePageArgs& args, QWidget* parent)
    : RecordEditor(args.is_draft ? Pay_Recive_Draft::TABLE : Pay_Recive::TABLE, Pay_Recive::preImageName,
                   args.pay_recive_id, parent)
    , buySell_(args.buy_sell_id)
    , draft_(args.is_draft)
    , payer_(args.payer_id)
    , receiver_(args.receiver_id)
{
    // The stored document fills the form once: what is typed is the page's from then on.
    QString amount = args.amount != 0 ? Formater::formater(args.amount) : QString();
    QString method;
    QString info;
    QString date;
    // For an edit the stored row wins over the arguments: parties and amount are overwritten. The
    // draft flag picks the table, so the same id means a different row with and without it.
    if (isEdit()) {
        const Pay_Recive_i row = draft_ ? Pay_Recive_Draft::getInstance(id()) : Pay_Recive::getInstance(id());
        payer_ = row.PAYER_ID;
        receiver_ = row.RECEIVER_ID;
        fund_ = row.FUND_ACC_ID;
        amount = Formater::formater(row.AMOUNT);
        method = row.METHOD;
        info = row.INFO;
        date = row.DATE_TIME;
    } else {
        fund_ = FundAcc::getDefId();
    }
    // It is a payment when the business itself is the payer, and a receipt otherwise. This must be
    // settled before the fields are made, since their captions depend on it, and a later choice of
    // party does not change it.
    payment_ = payer_ == Pay_Recive::BUSINESS;
    payerText_ = Person::getName(payer_);
    receiverText_ = Person::getName(receiver_);

    // Kept for the life of the page, because each drawing puts the same button into a new row.
    settle_ = keep(new MyBtn([this] { settle(); }, QStringLiteral("تسویه حساب"),
                             {.icon = MyIcons::tasviye(Qt::black), .key = QStringLiteral("settle"), .text_size = 12, .type = 4}));
    price_ = form().field(payment_ ? QStringLiteral("مبلغ پرداختی") : QStringLiteral("مبلغ دریافتی"),
                         {.autoFocus = false,
                          .isPrice = true,
                          .max_lenght = 0,
                          .onChanged = [this](const QString&) { showSettle(); },
                          .prefixIconData = MyIcons::wallet()});
    price_->setText(amount);
    method_ = form().field(payment_ ? QStringLiteral("روش پرداخت") : QStringLiteral("روش دریافت"), {.autoFocus = false});
    method_->setText(method);
    info_ = form().field(S::more_info(), {.autoFocus = false, .max_lenght = 1000});
    info_->setText(info);
    fundField_ = form().field(payment_ ? QStringLiteral("برداشت از حساب یا صندوق") : QStringLiteral("واریز به حساب یا صندوق"),
                             {.autoFocus = false,
                              .onTap = [this] { pickFund(); },
                              .prefixIconData = MyIcons::bank(Qt::black, 20),
                              .readOnly = true});
    fundField_->setText(FundAcc::getName(fund_));
    date_ = keep(new MyDateView(date, payment_ ? QStringLiteral("تاریخ پرداخت") : QStringLiteral("تاریخ دریافت")));
    refresh();
}

bool ActivityAddOrEditPayRecive::denied() const
{
    // The answer depends on payment_ and draft_ through saveOptions(), which is why the
    // constructor sets both before its refresh().
    return PayReciveSave::denied(id(), saveOptions());
}

QWidget* ActivityAddOrEditPayRecive::frame()
{
    // The party fields and the amount row are made anew from the members at each drawing; the
    // fields added after them are the kept ones.
    QList<QWidget*> fields{
        PartyField::make(QStringLiteral("پرداخت کننده"), payer_, payerText_, [this] { pickParty(true); }),
        PartyField::make(QStringLiteral("دریافت کننده"), receiver_, receiverText_, [this] { pickParty(false); }),
        amountRow(),
    };
    // The fund shows only when one side has a negative id, as with payer -1 and receiver 12.
    // Between persons 12 and 15 it is left out, though record() still carries fund_.
    if (payer_ < 0 || receiver_ < 0)
        fields.append(fundField_);
    fields << method_ << date_ << info_;
    QString title;
    if (isEdit())
        title = payment_ ? QStringLiteral("ویرایش پرداخت") : QStringLiteral("ویرایش دریافت");
    else
        title = payment_ ? QStringLiteral("پرداخت جدید") : QStringLiteral("دریافت جدید");
    QWidget* drawing = MyScaffold::getAddEditUi([this] { save(); }, fields, this, title, {.img = PageForm::centred(image())});
    // Comes after the layout, as amountRow() has just made a new slot whose visibility is not
    // worked out yet.
    showSettle();
    return drawing;
}

void ActivityAddOrEditPayRecive::pickParty(bool payer)
{
    // The parties of a saved document, or of one entered with its invoice, stay.
    if (isEdit() || buySell_ > 0)
        return;
    Common::openActivity(MyNavi::knownPages().select({.kind = Person::TABLE, .onPicked = guarded([this, payer](const QList<qint64>& chosen) {
                               if (chosen.isEmpty())
                                   return;
                               // Only the first choice counts. The balance is added to the text
                               // here alone, so a party that came from the arguments or the stored
                               // row shows by name only.
                               const qint64 person = chosen.first();
                               const QString text = Person::getName(person) + QStringLiteral(" (مانده: ")
                                   + Formater::formater(Person::getDebitOnly(person)) + u' ' + G::currency() + u')';
                               (payer ? payer_ : receiver_) = person;
                               (payer ? payerText_ : receiverText_) = text;
                               // The party fields take their text when they are made, and the fund
                               // field and the settle button depend on both ids, so the whole page
                               // is drawn again.
                               draw();
                           })}));
}

void ActivityAddOrEditPayRecive::pickFund()
{
    Common::openActivity(MyNavi::knownPages().select({.kind = FundAcc::TABLE, .onPicked = guarded([this](const QList<qint64>& chosen) {
                               if (chosen.isEmpty())
                                   return;
                               fund_ = chosen.first();
                               // This field is a kept one, so a new drawing would not refresh its
                               // text by itself.
                               fundField_->setText(FundAcc::getName(fund_));
                               draw();
                           })}));
}

QWidget* ActivityAddOrEditPayRecive::amountRow()
{
    // The button stands beside the field: the field shows every button it is given.
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(price_, 1);
    // The button sits in a slot of its own so that hiding the slot takes the side margins away too
    // and leaves the whole row to the amount.
    settleSlot_ = new QWidget;
    auto* slot = new QHBoxLayout(settleSlot_);
    slot->setContentsMargins(8, 0, 8, 0);
    slot->addWidget(settle_);
    layout->addWidget(settleSlot_, 0, Qt::AlignVCenter);
    return row;
}

// The button is offered for a new document that is no draft, with exactly one person in it, a
// balance that this kind of document can settle, and an amount that does not settle it yet.
bool ActivityAddOrEditPayRecive::calculateCheckOutBtn() const
{
    if (isEdit() || draft_)
        return false;
    // The other side is not a positive id, so the larger one is the person: payer -1 and receiver
    // 12 give 12. With two persons it would be unclear whose balance is meant.
    const qint64 person = std::max(payer_, receiver_);
    if (person <= 0 || (payer_ > 0 && receiver_ > 0))
        return false;
    const double balance = Person::getDebitOnly(person);
    // A payment settles a negative balance and a receipt a positive one. At -500 a payment offers
    // the button until the field reads 500, while a receipt does not offer it at all.
    if (payment_ ? balance >= 0 : balance <= 0)
        return false;
    return Test::tDouble(price_->text()) != std::abs(balance);
}

void ActivityAddOrEditPayRecive::showSettle()
{
    // The constructor sets the amount before the first drawing has made a slot, so a change
    // reported that early has to find this check.
    if (settleSlot_ != nullptr)
        settleSlot_->setVisible(calculateCheckOutBtn());
}

void ActivityAddOrEditPayRecive::settle()
{
    // Picks the person as calculateCheckOutBtn() does and drops the sign, so a balance of -500
    // fills in 500. The next line then hides the button if the amount matches.
    price_->setText(Formater::formater(std::abs(Person::getDebitOnly(std::max(payer_, receiver_)))));
    showSettle();
}

void ActivityAddOrEditPayRecive::save()
{
    // Set once an insert is waiting for its totals; without this a second tap would insert the
    // document again.
    if (saving_)
        return;
    const QString refused = PayReciveSave::refusal(record());
    if (!refused.isEmpty()) {
        // The refusal comes as text only, so its first word, the one for the amount, picks the
        // icon. Rewording those messages in PayReciveSave changes what is shown here.
        const bool amount = refused.startsWith(QStringLiteral("مبلغ"));
        MyPopup::message(S::attention(), {.desc = refused, .title_icon = amount ? MyIcons::errorOutline() : QIcon()});
        return;
    }
    if (isEdit())
        finish(PayReciveSave::update(record(), saveOptions()));
    else
        insert();
}

Pay_Recive_i ActivityAddOrEditPayRecive::record() const
{
    // Reads the form anew at each call. The amount goes from formatted text back to a number, so
    // Test::tDouble has to understand what Formater::formater writes.
    return {
        .ID = id(),
        .BUY_SELL_ID = buySell_,
        .FUND_ACC_ID = fund_,
        .PAYER_ID = payer_,
        .RECEIVER_ID = receiver_,
        .AMOUNT = Test::tDouble(price_->text()),
        .METHOD = method_->text(),
        .INFO = info_->text(),
        .DATE_TIME = date_->text(),
    };
}

PayReciveSaveOptions ActivityAddOrEditPayRecive::saveOptions() const
{
    return {.payment = payment_, .draft = draft_};
}

void ActivityAddOrEditPayRecive::insert()
{
    const PayReciveSaved saved = PayReciveSave::insert(record(), saveOptions());
    // A failed insert is reported at once, and so is one whose totals are already done; only a
    // running one goes on below.
    if (!saved.ok() || saved.totals.isFinished()) {
        finish(saved);
        return;
    }
    // The row already has its id, so the picture need not wait for the totals.
    keepPicture(saved.id);
    // The navigator outlives the page, so the save ends even if the page is closed meanwhile.
    saving_ = true;
    // Without a navigator the application object serves as the context. A continuation is dropped
    // when its context dies first, so the page itself would not do.
    QObject* context = MyNavi::navi() != nullptr ? static_cast<QObject*>(MyNavi::navi()) : QCoreApplication::instance();
    // A copy, since `saved` is const and then() needs a future it may change.
    auto totals = saved.totals;
    // The QPointer turns null when the page is deleted. The result is held apart from the page, so
    // the change popup can still name the row's id.
    totals.then(context, [page = QPointer<ActivityAddOrEditPayRecive>(this), result = SaveResult(saved)] {
        if (page != nullptr)
            page->finish(result);
        else
            Tables::showChangePopup(Pay_Recive::TABLE, result.id);
    });
}
