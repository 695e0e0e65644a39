/*
 * Connects the money pages to the navigation, so that other code can open them without knowing
 * their classes. Forms and the tab are function members of NaviPages, while views and row menus
 * sit in maps keyed by a record name. Menus and views elsewhere skip what they find empty, so
 * install() has to run before they are built for their entries to appear. A second call changes
 * nothing, as the slots are taken by then.
 */
#include "pages/money/MoneyPages.h"

#include "data/money/Cost.h"
#include "data/money/FundAcc.h"
#include "kit/NaviPages.h"
#include "pages/money/ActivityAddOrEditAcc.h"
#include "pages/money/ActivityAddOrEditCheque.h"
#include "pages/money/ActivityAddOrEditCost.h"
#include "pages/money/ActivityAddOrEditCostGroup.h"
#include "pages/money/ActivityAddOrEditDeposit.h"
#include "pages/money/ActivityAddOrEditFund.h"
#include "pages/money/ActivityAddOrEditWithdrawal.h"
#include "pages/money/ActivityFinancial.h"
#include "pages/money/ActivityViewAcc.h"
#include "pages/money/ActivityViewCheque.h"
#include "pages/money/ActivityViewCost.h"
#include "pages/money/ActivityViewDeposit.h"
#include "pages/money/ActivityViewFund.h"
#include "pages/money/ActivityViewWithdrawal.h"
#include "pages/money/ChequeMenu.h"
#include "pages/money/CostMenu.h"
#include "pages/money/FundAccMenu.h"
#include "pages/money/FundMoveMenu.h"

void MoneyPages::install(NaviPages& pages)
{
    // The factories create a new page at each call and pass it no parent; the caller receives the
    // pointer.
    if (!pages.addOrEditAcc)
        pages.addOrEditAcc = [](qint64 fundAccId) { return new ActivityAddOrEditAcc(fundAccId); };
    if (!pages.addOrEditFund)
        pages.addOrEditFund = [](qint64 fundId) { return new ActivityAddOrEditFund(fundId); };
    if (!pages.addOrEditDeposit)
        pages.addOrEditDeposit = [](qint64 id, qint64 fundAccId) { return new ActivityAddOrEditDeposit(id, fundAccId); };
    if (!pages.addOrEditWithdrawal)
        pages.addOrEditWithdrawal = [](qint64 id, qint64 fundAccId) { return new ActivityAddOrEditWithdrawal(id, fundAccId); };
    if (!pages.tabs[NaviPages::Financial])
        pages.tabs[NaviPages::Financial] = [](const MainTabContext& context) { return new ActivityFinancial(context); };
    if (!pages.addOrEditCost)
        pages.addOrEditCost = [](qint64 costId) { return new ActivityAddOrEditCost(costId); };
    if (!pages.addOrEditCostGroup)
        pages.addOrEditCostGroup = [](qint64 costGroupId) { return new ActivityAddOrEditCostGroup(costGroupId); };
    // An entry that exists counts as taken even if its function is empty, since only the key is
    // tested.
    if (!pages.recordViews.contains(Cost::TABLE))
        pages.recordViews.insert(Cost::TABLE, [](qint64 id) { return new ActivityViewCost(id); });
    if (!pages.recordMenus.contains(QStringLiteral("cost")))
        pages.recordMenus.insert(QStringLiteral("cost"), &CostMenu::open);
    // FundAcc::view() looks its page up by FundAcc::TABLE, so this key must stay equal to it. The
    // return type is spelled out because the two branches return different classes, which a lambda
    // cannot deduce.
    if (!pages.recordViews.contains(QStringLiteral("fund_acc")))
        pages.recordViews.insert(QStringLiteral("fund_acc"), [](qint64 id) -> QWidget* {
            // The type is read when the page is opened, not at installation. Anything other than
            // TYPE_FUND gets the account page, the same split that FundAccMenu::open makes.
            if (FundAcc::getType(id) == FundAcc::TYPE_FUND)
                return new ActivityViewFund(id);
            return new ActivityViewAcc(id);
        });
    // The menu's own signature already matches the role, so its address is enough.
    if (!pages.recordMenus.contains(QStringLiteral("fund_acc")))
        pages.recordMenus.insert(QStringLiteral("fund_acc"), &FundAccMenu::open);
    if (!pages.recordViews.contains(QStringLiteral("deposit")))
        pages.recordViews.insert(QStringLiteral("deposit"), [](qint64 id) { return new ActivityViewDeposit(id); });
    // A wrapper is needed here because FundMoveMenu::open also takes the kind, which the role's
    // signature has no place for.
    if (!pages.recordMenus.contains(QStringLiteral("deposit")))
        pages.recordMenus.insert(QStringLiteral("deposit"), [](qint64 id, const RecordMenuArgs& args) {
            FundMoveMenu::open(ActivityViewDeposit::kind(), id, args);
        });
    if (!pages.recordViews.contains(QStringLiteral("withdrawal")))
        pages.recordViews.insert(QStringLiteral("withdrawal"), [](qint64 id) { return new ActivityViewWithdrawal(id); });
    if (!pages.recordMenus.contains(QStringLiteral("withdrawal")))
        pages.recordMenus.insert(QStringLiteral("withdrawal"), [](qint64 id, const RecordMenuArgs& args) {
            FundMoveMenu::open(ActivityViewWithdrawal::kind(), id, args);
        });
    if (!pages.addOrEditCheque)
        pages.addOrEditCheque = [](const ChequePageArgs& args) { return new ActivityAddOrEditCheque(args); };
    // The deposit and withdrawal pages reach this entry through Cheque::TABLE when their reason is
    // a cheque, so the two names must agree.
    if (!pages.recordViews.contains(QStringLiteral("cheque")))
        pages.recordViews.insert(QStringLiteral("cheque"), [](qint64 id) { return new ActivityViewCheque(id); });
    if (!pages.recordMenus.contains(QStringLiteral("cheque")))
        pages.recordMenus.insert(QStringLiteral("cheque"), &ChequeMenu::open);
}
