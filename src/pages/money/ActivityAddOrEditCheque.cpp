/*
 * Adds or edits a cheque, either a stored one or a draft line of an invoice. The constructor
 * copies the row once into the fields and the id members, and frame() lays out the sections that
 * suit the current parties. The pickers change an id and its shown name, while record() gathers
 * ids and fields into one row. save() runs its checks on that row in a fixed order before
 * ChequeSave writes it.
 */
#include "pages/money/ActivityAddOrEditCheque.h"

#include "core/Common.h"
#include "core/MyDate.h"
#include "core/S.h"
#include "core/Test.h"
#include "data/Formater.h"
#include "data/draft/Cheque_Draft.h"
#include "data/money/FundAcc.h"
#include "data/person/Person.h"
#include "kit/MyDateView.h"
#include "kit/MyEditText.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyIcons.h"
#include "kit/MyImageView.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"
#include "pages/person/PartyField.h"

namespace {

// Stands for the business itself as payer or receiver; 0 means that nobody is chosen.
constexpr qint64 kBusiness = -1;

} // namespace

// An unsaved line is confirmed with its invoice, not on its own: its table has no confirmation.
ActivityAddOrEditCheque::ActivityAddOrEditCheque(const ChequePageArgs& args, QWidget* parent)
    : RecordEditor(args.is_draft ? Cheque_Draft::TABLE : Cheque::TABLE, Cheque::preImageName, args.cheque_id, parent)
    , buySell_(args.buy_sell_id)
    , draft_(args.is_draft)
    , payer_(args.payer_id)
    , receiver_(args.receiver_id)
{
    // The stored cheque fills the form once: what is typed is the page's from then on.
    Cheque_i row{.DATE_TIME = MyDate::currentDateTime()};
    // When editing, the stored parties replace those passed in the arguments.
    if (isEdit()) {
        row = draft_ ? Cheque_Draft::getInstance(id()) : Cheque::getInstance(id());
        payer_ = row.PAYER_ID;
        receiver_ = row.RECEIVER_ID;
        account_ = row.ACCOUNT_ID;
        endorsee_ = row.TRANSFER_TO_ID;
    }
    amount_ = form().field(QStringLiteral("مبلغ چک"),
                          {.autoFocus = false, .isPrice = true, .max_lenght = 0, .prefixIconData = MyIcons::wallet()});
    // A new cheque starts with an empty amount instead of a formatted 0 that the user would have
    // to delete.
    amount_->setText(isEdit() ? Formater::formater(row.AMOUNT) : QString());
    // The field shows only a name and cannot be typed in; the choice itself is held in account_,
    // which is what gets saved.
    accountField_ = form().field(QStringLiteral("حساب بانکی"), {.autoFocus = false,
                                                                .onTap = [this] { pickAccount(); },
                                                                .prefixIconData = MyIcons::bank(Qt::black, 20),
                                                                .readOnly = true});
    accountField_->setText(FundAcc::getName(account_));
    due_ = keep(new MyDateView(row.DUE_DATE, QStringLiteral("تاریخ سررسید"), {.onlyDate = true, .showClearBtn = true}));
    date_ = keep(new MyDateView(row.DATE_TIME, QStringLiteral("تاریخ ثبت")));
    bank_ = form().field(QStringLiteral("بانک صادر کننده"), {.autoFocus = false});
    bank_->setText(row.BANK_NAME);
    number_ = form().field(QStringLiteral("شماره چک"), {.autoFocus = false});
    number_->setText(row.CHEQUE_NUMBER);
    info_ = form().field(S::more_info(), {.autoFocus = false, .max_lenght = 1000});
    info_->setText(row.INFO);
    endorseeField_ = form().field(QStringLiteral("واگذاری چک به"), {.autoFocus = false,
                                                                    .onTap = [this] { pickEndorsee(); },
                                                                    .prefixIconData = MyIcons::person(Qt::black, 20),
                                                                    .readOnly = true});
    endorseeField_->setText(Person::getName(endorsee_));
    // This field and the endorsee's are made even when frame() leaves their section out, because
    // record() and dropEndorsee() use them regardless.
    transferDate_ = keep(new MyDateView(row.TRANSFER_DATE_TIME, QStringLiteral("تاریخ واگذاری"), {.showClearBtn = true}));
    refresh();
}

bool ActivityAddOrEditCheque::denied() const
{
    // Uses the same options as the writing, so the right is checked for the table that will be
    // written.
    return ChequeSave::denied(id(), saveOptions());
}

QWidget* ActivityAddOrEditCheque::frame()
{
    // The party fields are made anew at each frame from the current ids, which is why pickParty()
    // has to redraw.
    QList<QWidget*> first{
        PartyField::make(QStringLiteral("پرداخت کننده"), payer_, Person::getName(payer_), [this] { pickParty(true); }),
        PartyField::make(QStringLiteral("دریافت کننده"), receiver_, Person::getName(receiver_), [this] { pickParty(false); }),
        amount_,
    };
    // The bank account matters only when the business is the one paying.
    if (payer_ == kBusiness)
        first << accountField_;
    first << due_ << date_ << bank_ << number_ << info_;
    QList<QWidget*> sections{new MyExpandLayout(first, QStringLiteral("اطلاعات اولیه"))};
    // Only a cheque the business received can be passed on, so the section depends on the
    // receiver.
    if (receiver_ == kBusiness)
        sections << new MyExpandLayout({endorseeField_, transferDate_}, QStringLiteral("واگذاری چک"));
    return MyScaffold::getAddEditUi([this] { save(); }, sections, this,
                                    isEdit() ? QStringLiteral("ویرایش چک") : QStringLiteral("افزودن چک"),
                                    {.img = PageForm::centred(image())});
}

bool ActivityAddOrEditCheque::partyOpens(bool payer) const
{
    // A party can be changed only on a new cheque that is neither a draft nor tied to an invoice,
    // and the business side stays fixed. With payer -1, receiver 0 and no invoice, only the
    // receiver opens.
    return (payer ? payer_ : receiver_) != kBusiness && !draft_ && buySell_ < 1 && !isEdit();
}

void ActivityAddOrEditCheque::pickOne(const QString& kind, std::function<void(qint64 id)> take, const QList<qint64>& hide)
{
    Common::openActivity(MyNavi::knownPages().select({.kind = kind, .onPicked = guarded([take = std::move(take)](const QList<qint64>& chosen) {
                               // Closing the picker with nothing chosen leaves the earlier choice
                               // as it was; from a longer choice only the first id is taken.
                               if (!chosen.isEmpty())
                                   take(chosen.first());
                           }), .hide_ids = hide}));
}

void ActivityAddOrEditCheque::pickParty(bool payer)
{
    if (!partyOpens(payer))
        return;
    pickOne(Person::TABLE, [this, payer](qint64 person) {
        (payer ? payer_ : receiver_) = person;
        draw();
    });
}

void ActivityAddOrEditCheque::pickAccount()
{
    pickOne(QStringLiteral("acc"), [this](qint64 account) {
        // The account field lives as long as the page, so setting its text is enough and no redraw
        // is needed.
        account_ = account;
        accountField_->setText(FundAcc::getName(account_));
    });
}

void ActivityAddOrEditCheque::pickEndorsee()
{
    // The larger of the two ids is hidden from the choice. As the business is -1, that is the
    // other party: payer 42 and receiver -1 hide 42, so the cheque is not handed back to its
    // payer.
    pickOne(
        Person::TABLE,
        [this](qint64 person) {
            endorsee_ = person;
            endorseeField_->setText(Person::getName(endorsee_));
        },
        {std::max(payer_, receiver_)});
}

void ActivityAddOrEditCheque::dropEndorsee()
{
    // The id, the name and the date are cleared together, since record() reads the id and the date
    // separately and one could be saved without the other.
    endorsee_ = 0;
    endorseeField_->clear();
    transferDate_->setText({});
}

void ActivityAddOrEditCheque::refuse(const QString& text)
{
    MyPopup::message(S::attention(), {.desc = text});
}

void ActivityAddOrEditCheque::save()
{
    // A cheque the business pays goes out of its hands: it is never passed on.
    if (payer_ == kBusiness)
        dropEndorsee();
    // The parties are checked first, so the question about a missing payer comes up only for
    // parties that are otherwise accepted.
    if (const QString refused = ChequeSave::partyRefusal(record()); !refused.isEmpty()) {
        refuse(refused);
        return;
    }
    if (askPayer_ && payer_ == 0) {
        MyPopup::dialogAlert(S::attention(), {.desc = QStringLiteral("پرداخت کننده چک انتخاب نشده است."),
                                              .no_work = [] {},
                                              .title_icon = MyIcons::errorOutline(),
                                              .yes = QStringLiteral("ذخیره کن"),
                                              .yes_work = guarded([this] {
                                                  // Cleared before the second call, which would
                                                  // otherwise ask the same question again. It stays
                                                  // cleared, so a later save after a refused amount
                                                  // does not repeat it.
                                                  askPayer_ = false;
                                                  save();
                                              })});
        // This pass ends here; the answer arrives through yes_work, which starts save() again from
        // the top.
        return;
    }
    if (const QString refused = ChequeSave::amountRefusal(record()); !refused.isEmpty()) {
        refuse(refused);
        return;
    }
    // record() is read afresh here as in the checks above, so what is written is what the fields
    // hold now.
    finish(isEdit() ? ChequeSave::update(record(), saveOptions()) : ChequeSave::insert(record(), saveOptions()));
}

Cheque_i ActivityAddOrEditCheque::record() const
{
    // The amount is turned back from its displayed text into a number, while the dates go in as
    // the text of their fields.
    return {.ID = id(),
            .ACCOUNT_ID = account_,
            .BUY_SELL_ID = buySell_,
            .CHEQUE_NUMBER = number_->text(),
            .BANK_NAME = bank_->text(),
            .PAYER_ID = payer_,
            .RECEIVER_ID = receiver_,
            .TRANSFER_TO_ID = endorsee_,
            .AMOUNT = Test::tDouble(amount_->text()),
            .TRANSFER_DATE_TIME = transferDate_->text(),
            .DUE_DATE = due_->text(),
            .INFO = info_->text(),
            .DATE_TIME = date_->text()};
}

ChequeSaveOptions ActivityAddOrEditCheque::saveOptions() const
{
    return {.draft = draft_};
}
