/*
 * Runs the form that adds or edits a cash fund or a bank account, with type_ choosing the fields
 * and titles. The constructor adds the fields, fills them from the stored row when editing, and
 * then refreshes. Saving goes the other way: record() reads the form back, the result is checked,
 * written by insert or update, and the outcome passed to finish().
 */
#include "pages/money/FundAccEditor.h"

#include "core/S.h"
#include "data/money/FundAccSave.h"
#include "kit/MyEditText.h"
#include "kit/MyIcons.h"
#include "kit/MyImageView.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"

namespace {

// These keys are the only link between a field and its value: adding, filling and reading it must
// all use the same one.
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
    : RecordEditor(FundAcc::TABLE, FundAcc::preImageName, id, parent)
    , type_(type)
{
    const MyEditTextOptions text{.autoFocus = false};
    fields_ << form().add(kName, isAccount() ? QStringLiteral("عنوان حساب بانکی") : QStringLiteral("عنوان صندوق"),
                         {.autoFocus = false, .prefixIconData = MyIcons::bank(Qt::black, 20)});
    // The five fields below exist only for a bank account. The filling further down and record()
    // test the same condition, so they never ask the form for a field it was not given.
    if (isAccount()) {
        fields_ << form().add(kOwner, QStringLiteral("نام دارنده حساب"), text)
                << form().add(kAccNumber, QStringLiteral("شماره حساب"), text)
                << form().add(kCardNumber, QStringLiteral("شماره کارت"), {.autoFocus = false, .isCard = true})
                << form().add(kShaba, QStringLiteral("شبا"), text) << form().add(kBranch, QStringLiteral("شعبه بانک"), text);
    }
    // Asked for only while adding: the update takes no balance, so a value typed while editing
    // would be lost without a word.
    if (!isEdit())
        fields_ << form().add(kFirstBalance, QStringLiteral("موجودی اولیه"),
                             {.autoFocus = false, .isPrice = true, .max_lenght = 0, .prefixIconData = MyIcons::wallet()});
    fields_ << form().add(kInfo, S::more_info(), {.autoFocus = false, .max_lenght = 1000});
    // Filling finds the fields by key, so it has to come after they were added.
    if (isEdit()) {
        const FundAcc_i fund = FundAcc::getInstance(id);
        form().fill({{kName, fund.NAME}, {kInfo, fund.INFO}});
        if (isAccount())
            form().fill({{kOwner, fund.OWNER_NAME},
                        {kAccNumber, fund.ACCOUNT_NUMBER},
                        {kCardNumber, fund.CARD_NUMBER},
                        {kShaba, fund.SHABA_NUMBER},
                        {kBranch, fund.BANK_BRANCH}});
    }
    // Comes last, as frame() lays out fields_ and the list has to be complete by then.
    refresh();
}

bool FundAccEditor::denied() const
{
    return FundAccSave::denied(id(), type_);
}

QWidget* FundAccEditor::frame()
{
    QString title;
    if (isAccount())
        title = isEdit() ? QStringLiteral("ویرایش حساب بانکی") : QStringLiteral("افزودن حساب بانکی");
    else
        title = isEdit() ? QStringLiteral("ویرایش صندوق") : QStringLiteral("افزودن صندوق");
    return MyScaffold::getAddEditUi([this] { save(); }, fields_, this, title, {.img = PageForm::centred(image())});
}

// Built from the form alone, without looking at the stored row. For a cash fund the account fields
// keep the defaults of FundAcc_i.
FundAcc_i FundAccEditor::record() const
{
    FundAcc_i fund{.ID = id(), .TYPE = type_, .NAME = form().text(kName), .INFO = form().text(kInfo)};
    if (isAccount()) {
        fund.OWNER_NAME = form().text(kOwner);
        fund.ACCOUNT_NUMBER = form().text(kAccNumber);
        fund.CARD_NUMBER = form().text(kCardNumber);
        fund.SHABA_NUMBER = form().text(kShaba);
        fund.BANK_BRANCH = form().text(kBranch);
    }
    return fund;
}

void FundAccEditor::save()
{
    const FundAcc_i fund = record();
    // A non-empty text is the reason for refusing the record. Returning here writes nothing and
    // leaves the form with what the user typed.
    if (const QString refused = FundAccSave::refusal(fund); !refused.isEmpty()) {
        MyPopup::message(S::attention(), {.desc = refused});
        return;
    }
    // The first balance is read only on the insert branch, the one case in which its field exists.
    finish(isEdit() ? FundAccSave::update(fund) : FundAccSave::insert(fund, form().value(kFirstBalance)));
}
