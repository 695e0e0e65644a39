#include "pages/money/FundAccMenu.h"

#include "data/Access.h"
#include "data/money/FundAccSave.h"
#include "kit/MyBottomSheet.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "pages/money/ActivityAddOrEditAcc.h"
#include "pages/money/ActivityAddOrEditDeposit.h"
#include "pages/money/ActivityAddOrEditFund.h"
#include "pages/money/ActivityAddOrEditWithdrawal.h"
#include "pages/money/MoneyRemoval.h"
#include "pages/product/ItemMenu.h"
#include "pages/record/RecordMenu.h"

namespace {

const QString kDefault = QStringLiteral("fund_def");

// The initial fund, a fund in use, then the right: each stops with its own message.
bool removalRefused(qint64 id, qint64 type)
{
    if (const SaveResult refusal = FundAccSave::removalRefusal(id); !refusal.ok()) {
        MyPopup::message(refusal.title, {.desc = refusal.text});
        return true;
    }
    if (FundAcc::checkFundAccIsRemovable(id))
        return true;
    if (FundAccSave::removalDenied(id, type)) {
        Access::noPermissionPopup();
        return true;
    }
    return false;
}

} // namespace

void FundAccMenu::show(bool account, const FundAcc_i& fund, std::function<void()> onChange, std::function<void()> onRemoved)
{
    const qint64 id = fund.ID;
    const qint64 type = account ? FundAcc::TYPE_ACC : FundAcc::TYPE_FUND;
    const QColor white = MyColors::text_always_white();
    QList<BottomSheetStruct> rows;
    RecordMenu::page(rows, QStringLiteral("واریزی جدید"), MyIcons::add(white),
                     [id] { return new ActivityAddOrEditDeposit(0, id); }, onChange);
    RecordMenu::page(rows, QStringLiteral("برداشت جدید"), MyIcons::payments(white),
                     [id] { return new ActivityAddOrEditWithdrawal(0, id); }, onChange);
    if (const auto& statement = MyNavi::knownPages().statement)
        RecordMenu::page(rows, QStringLiteral("لیست واریزیها و برداشتها"), MyIcons::list(white, 24),
                         [statement, id] { return statement(FundAcc::TABLE, id); }, onChange);
    if (Settings::getInt(kDefault, 1) != id) {
        const QString title = account ? QStringLiteral("انتخاب بعنوان حساب پیش فرض") : QStringLiteral("انتخاب بعنوان صندوق پیش فرض");
        ItemMenu::entry(rows, title, MyIcons::check(white), [account, onChange, id] {
            Settings::setInt(kDefault, id);
            if (account && onChange)
                onChange();
        });
    }
    RecordMenu::page(rows, QStringLiteral("ویرایش"), MyIcons::edit(white),
                     [account, id]() -> QWidget* {
                         if (account)
                             return new ActivityAddOrEditAcc(id);
                         return new ActivityAddOrEditFund(id);
                     },
                     onChange);
    const QString what = account ? QStringLiteral("حساب بانکی") : QStringLiteral("صندوق");
    MoneyRemoval::entry(rows, {.caption = QStringLiteral("حذف ") + what,
                               .subject = fund.NAME,
                               .question = QStringLiteral("آیا برای حذف %1 مطمئن هستید؟").arg(what),
                               .refused = [id, type] { return removalRefused(id, type); },
                               .remove = [id, type] { return FundAccSave::remove(id, type); },
                               .onRemoved = std::move(onRemoved)});
    MyBottomSheet::show(rows);
}
