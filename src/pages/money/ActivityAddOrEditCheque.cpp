#include "pages/money/ActivityAddOrEditCheque.h"

#include "core/Common.h"
#include "core/MyDate.h"
#include "core/S.h"
#include "core/Test.h"
#include "data/Formater.h"
#include "data/draft/Cheque_Draft.h"
#include "data/money/FundAcc.h"
#include "data/person/Person.h"
#include "data/utils/Img.h"
#include "kit/MyCrop2.h"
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

constexpr int kPictureSize = 100;
constexpr qint64 kBusiness = -1;

} // namespace

ActivityAddOrEditCheque::ActivityAddOrEditCheque(const ChequePageArgs& args, QWidget* parent)
    : Activity(parent)
    , id_(args.cheque_id)
    , buySell_(args.buy_sell_id)
    , draft_(args.is_draft)
    , edit_(args.cheque_id > 0)
    , payer_(args.payer_id)
    , receiver_(args.receiver_id)
    , form_(body())
{
    // A picture cropped for an earlier page must not be stored with this cheque.
    MyCrop2::clearCropFile();
    // The stored cheque fills the form once: what is typed is the page's from then on.
    Cheque_i row{.DATE_TIME = MyDate::currentDateTime()};
    if (edit_) {
        row = draft_ ? Cheque_Draft::getInstance(id_) : Cheque::getInstance(id_);
        payer_ = row.PAYER_ID;
        receiver_ = row.RECEIVER_ID;
        account_ = row.ACCOUNT_ID;
        endorsee_ = row.TRANSFER_TO_ID;
    }
    amount_ = form_.field(QStringLiteral("مبلغ چک"),
                          {.autoFocus = false, .isPrice = true, .max_lenght = 0, .prefixIconData = MyIcons::wallet()});
    amount_->setText(edit_ ? Formater::formater(row.AMOUNT) : QString());
    accountField_ = form_.field(QStringLiteral("حساب بانکی"), {.autoFocus = false,
                                                                .onTap = [this] { pickAccount(); },
                                                                .prefixIconData = MyIcons::bank(Qt::black, 20),
                                                                .readOnly = true});
    accountField_->setText(FundAcc::getName(account_));
    due_ = keep(new MyDateView(row.DUE_DATE, QStringLiteral("تاریخ سررسید"), {.onlyDate = true, .showClearBtn = true}));
    date_ = keep(new MyDateView(row.DATE_TIME, QStringLiteral("تاریخ ثبت")));
    bank_ = form_.field(QStringLiteral("بانک صادر کننده"), {.autoFocus = false});
    bank_->setText(row.BANK_NAME);
    number_ = form_.field(QStringLiteral("شماره چک"), {.autoFocus = false});
    number_->setText(row.CHEQUE_NUMBER);
    info_ = form_.field(S::more_info(), {.autoFocus = false, .max_lenght = 1000});
    info_->setText(row.INFO);
    endorseeField_ = form_.field(QStringLiteral("واگذاری چک به"), {.autoFocus = false,
                                                                    .onTap = [this] { pickEndorsee(); },
                                                                    .prefixIconData = MyIcons::person(Qt::black, 20),
                                                                    .readOnly = true});
    endorseeField_->setText(Person::getName(endorsee_));
    transferDate_ = keep(new MyDateView(row.TRANSFER_DATE_TIME, QStringLiteral("تاریخ واگذاری"), {.showClearBtn = true}));
    img_ = keep(new MyImageView(Img::imagePath(Cheque::preImageName, id_), {.edit_mode = true, .size = kPictureSize}));
    refresh();
}

bool ActivityAddOrEditCheque::denied() const
{
    return ChequeSave::denied(id_, saveOptions());
}

QWidget* ActivityAddOrEditCheque::frame()
{
    QList<QWidget*> first{
        PartyField::make(QStringLiteral("پرداخت کننده"), payer_, Person::getName(payer_), [this] { pickParty(true); }),
        PartyField::make(QStringLiteral("دریافت کننده"), receiver_, Person::getName(receiver_), [this] { pickParty(false); }),
        amount_,
    };
    if (payer_ == kBusiness)
        first << accountField_;
    first << due_ << date_ << bank_ << number_ << info_;
    QList<QWidget*> sections{new MyExpandLayout(first, QStringLiteral("اطلاعات اولیه"))};
    if (receiver_ == kBusiness)
        sections << new MyExpandLayout({endorseeField_, transferDate_}, QStringLiteral("واگذاری چک"));
    return MyScaffold::getAddEditUi([this] { save(); }, sections, this,
                                    edit_ ? QStringLiteral("ویرایش چک") : QStringLiteral("افزودن چک"),
                                    {.img = PageForm::centred(img_)});
}

bool ActivityAddOrEditCheque::partyOpens(bool payer) const
{
    return (payer ? payer_ : receiver_) != kBusiness && !draft_ && buySell_ < 1 && !edit_;
}

void ActivityAddOrEditCheque::pickOne(const QString& kind, std::function<void(qint64 id)> take, const QList<qint64>& hide)
{
    Common::openActivity(MyNavi::knownPages().select({.kind = kind, .onPicked = guarded([take = std::move(take)](const QList<qint64>& chosen) {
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
        account_ = account;
        accountField_->setText(FundAcc::getName(account_));
    });
}

void ActivityAddOrEditCheque::pickEndorsee()
{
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
                                                  askPayer_ = false;
                                                  save();
                                              })});
        return;
    }
    if (const QString refused = ChequeSave::amountRefusal(record()); !refused.isEmpty()) {
        refuse(refused);
        return;
    }
    write();
}

Cheque_i ActivityAddOrEditCheque::record() const
{
    return {.ID = id_,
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

void ActivityAddOrEditCheque::write()
{
    const SaveResult saved = edit_ ? ChequeSave::update(record(), saveOptions()) : ChequeSave::insert(record(), saveOptions());
    if (!saved.ok()) {
        MyPopup::message(saved.title, {.desc = saved.text});
        return;
    }
    Img::saveImage(img_->pick(), Cheque::preImageName, saved.id);
    const bool confirm = !edit_ && !draft_;
    close();
    if (confirm)
        Tables::showChangePopup(Cheque::TABLE, saved.id);
}

void ActivityAddOrEditCheque::close()
{
    if (MyNavi::navi() != nullptr)
        MyNavi::navi()->closePage(this);
}
