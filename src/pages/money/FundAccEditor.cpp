#include "pages/money/FundAccEditor.h"

#include "core/S.h"
#include "data/money/FundAccSave.h"
#include "data/utils/Img.h"
#include "kit/MyCrop2.h"
#include "kit/MyEditText.h"
#include "kit/MyIcons.h"
#include "kit/MyImageView.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"

namespace {

constexpr int kPictureSize = 100;

const QString kName = QStringLiteral("edtName");
const QString kOwner = QStringLiteral("edtOwner");
const QString kAccNumber = QStringLiteral("edtAccNumber");
const QString kCardNumber = QStringLiteral("edtCardNumber");
const QString kShaba = QStringLiteral("edtShaba");
const QString kBranch = QStringLiteral("edtBranch");
const QString kFirstBalance = QStringLiteral("edtFirstBalance");
const QString kInfo = QStringLiteral("edtInfo");

} // namespace

FundAccEditor::FundAccEditor(qint64 id, qint64 type, QWidget* parent)
    : Activity(parent)
    , id_(id)
    , type_(type)
    , edit_(id > 0)
    , form_(body())
{
    // A picture cropped for an earlier page must not be stored with this one.
    MyCrop2::clearCropFile();
    const MyEditTextOptions text{.autoFocus = false};
    fields_ << form_.add(kName, isAccount() ? QStringLiteral("عنوان حساب بانکی") : QStringLiteral("عنوان صندوق"),
                         {.autoFocus = false, .prefixIconData = MyIcons::bank(Qt::black, 20)});
    if (isAccount()) {
        fields_ << form_.add(kOwner, QStringLiteral("نام دارنده حساب"), text)
                << form_.add(kAccNumber, QStringLiteral("شماره حساب"), text)
                << form_.add(kCardNumber, QStringLiteral("شماره کارت"), {.autoFocus = false, .isCard = true})
                << form_.add(kShaba, QStringLiteral("شبا"), text) << form_.add(kBranch, QStringLiteral("شعبه بانک"), text);
    }
    if (!edit_)
        fields_ << form_.add(kFirstBalance, QStringLiteral("موجودی اولیه"),
                             {.autoFocus = false, .isPrice = true, .max_lenght = 0, .prefixIconData = MyIcons::wallet()});
    fields_ << form_.add(kInfo, S::more_info(), {.autoFocus = false, .max_lenght = 1000});
    img_ = keep(new MyImageView(Img::imagePath(FundAcc::preImageName, id_), {.edit_mode = true, .size = kPictureSize}));
    if (edit_) {
        const FundAcc_i fund = FundAcc::getInstance(id_);
        form_.fill({{kName, fund.NAME}, {kInfo, fund.INFO}});
        if (isAccount())
            form_.fill({{kOwner, fund.OWNER_NAME},
                        {kAccNumber, fund.ACCOUNT_NUMBER},
                        {kCardNumber, fund.CARD_NUMBER},
                        {kShaba, fund.SHABA_NUMBER},
                        {kBranch, fund.BANK_BRANCH}});
    }
    refresh();
}

bool FundAccEditor::denied() const
{
    return FundAccSave::denied(id_, type_);
}

QWidget* FundAccEditor::frame()
{
    QString title;
    if (isAccount())
        title = edit_ ? QStringLiteral("ویرایش حساب بانکی") : QStringLiteral("افزودن حساب بانکی");
    else
        title = edit_ ? QStringLiteral("ویرایش صندوق") : QStringLiteral("افزودن صندوق");
    return MyScaffold::getAddEditUi([this] { save(); }, fields_, this, title, {.img = PageForm::centred(img_)});
}

FundAcc_i FundAccEditor::record() const
{
    FundAcc_i fund{.ID = id_, .TYPE = type_, .NAME = form_.text(kName), .INFO = form_.text(kInfo)};
    if (isAccount()) {
        fund.OWNER_NAME = form_.text(kOwner);
        fund.ACCOUNT_NUMBER = form_.text(kAccNumber);
        fund.CARD_NUMBER = form_.text(kCardNumber);
        fund.SHABA_NUMBER = form_.text(kShaba);
        fund.BANK_BRANCH = form_.text(kBranch);
    }
    return fund;
}

void FundAccEditor::save()
{
    const FundAcc_i fund = record();
    if (const QString refused = FundAccSave::refusal(fund); !refused.isEmpty()) {
        MyPopup::message(S::attention(), {.desc = refused});
        return;
    }
    const SaveResult saved = edit_ ? FundAccSave::update(fund) : FundAccSave::insert(fund, form_.value(kFirstBalance));
    if (!saved.ok()) {
        MyPopup::message(saved.title, {.desc = saved.text});
        return;
    }
    Img::saveImage(img_->pick(), FundAcc::preImageName, saved.id);
    const bool added = !edit_;
    close();
    if (added)
        Tables::showChangePopup(FundAcc::TABLE, saved.id);
}

void FundAccEditor::close()
{
    if (MyNavi::navi() != nullptr)
        MyNavi::navi()->closePage(this);
}
