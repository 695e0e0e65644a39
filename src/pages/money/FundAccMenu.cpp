/*
 * Builds the action sheet of one fund or bank account and shows it. The record's stored type picks
 * the wording, the edit form and the rights. An entry that opens a page is added when the matching
 * role in MyNavi::knownPages() is filled, so an empty role simply leaves its entry out. The
 * removal entry gets two closures: removalRefused, run at the tap, and FundAccSave::remove, run
 * once the question is answered with yes.
 */
#include "pages/money/FundAccMenu.h"

#include "data/Access.h"
#include "data/Settings.h"
#include "data/money/FundAccSave.h"
#include "kit/MyBottomSheet.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "pages/money/MoneyRemoval.h"
#include "pages/product/ItemMenu.h"
#include "pages/record/RecordMenu.h"

namespace {

const QString kDefault = QStringLiteral("fund_def");

// The initial fund, a fund in use, then the right: each stops with its own message.
bool removalRefused(qint64 id, qint64 type)
{
    // removalRefusal only describes the obstacle, so the popup has to be raised here.
    if (const SaveResult refusal = FundAccSave::removalRefusal(id); !refusal.ok()) {
        MyPopup::message(refusal.title, {.desc = refusal.text});
        return true;
    }
    // True means that linked moves exist and that the call has already shown its own popup; a
    // message here would be a second one.
    if (FundAcc::checkFundAccIsRemovable(id))
        return true;
    if (FundAccSave::removalDenied(id, type)) {
        Access::noPermissionPopup();
        return true;
    }
    return false;
}

} // namespace

void FundAccMenu::open(qint64 id, const RecordMenuArgs& args)
{
    const FundAcc_i fund = FundAcc::getInstance(id);
    // As the record views tell them apart.
    const bool account = fund.TYPE != FundAcc::TYPE_FUND;
    // Narrows the type to one of two values: whatever is not TYPE_FUND is checked and removed as
    // an account.
    const qint64 type = account ? FundAcc::TYPE_ACC : FundAcc::TYPE_FUND;
    const NaviPages& pages = MyNavi::knownPages();
    const QColor white = MyColors::text_always_white();
    QList<BottomSheetStruct> rows;
    // The 0 asks the form for a new record and id gives it its fund.
    if (const auto& deposit = pages.addOrEditDeposit)
        RecordMenu::page(rows, QStringLiteral("واریزی جدید"), MyIcons::add(white), [deposit, id] { return deposit(0, id); });
    if (const auto& withdrawal = pages.addOrEditWithdrawal)
        RecordMenu::page(rows, QStringLiteral("برداشت جدید"), MyIcons::payments(white),
                         [withdrawal, id] { return withdrawal(0, id); });
    if (const auto& statement = pages.statement)
        RecordMenu::page(rows, QStringLiteral("لیست واریزیها و برداشتها"), MyIcons::list(white, 24),
                         [statement, id] { return statement(FundAcc::TABLE, id); });
    // With nothing stored the setting reads as 1, so record 1 gets no such entry until another
    // default is chosen.
    if (Settings::getInt(kDefault, 1) != id) {
        const QString title = account ? QStringLiteral("انتخاب بعنوان حساب پیش فرض") : QStringLiteral("انتخاب بعنوان صندوق پیش فرض");
        ItemMenu::entry(rows, title, MyIcons::check(white), [id] {
            if (const SaveResult made = FundAccSave::makeDefault(id); !made.ok())
                MyPopup::message(made.title, {.desc = made.text});
        });
    }
    if (const auto& form = account ? pages.addOrEditAcc : pages.addOrEditFund)
        RecordMenu::page(rows, QStringLiteral("ویرایش"), MyIcons::edit(white), [form, id] { return form(id); });
    const QString what = account ? QStringLiteral("حساب بانکی") : QStringLiteral("صندوق");
    // The closures hold id and type by value, so they do not depend on this call's locals.
    MoneyRemoval::entry(rows, {.caption = QStringLiteral("حذف ") + what,
                               .subject = fund.NAME,
                               .question = QStringLiteral("آیا برای حذف %1 مطمئن هستید؟").arg(what),
                               .refused = [id, type] { return removalRefused(id, type); },
                               .remove = [id, type] { return FundAccSave::remove(id, type); },
                               .onRemoved = args.onRemoved});
    MyBottomSheet::show(rows);
}
