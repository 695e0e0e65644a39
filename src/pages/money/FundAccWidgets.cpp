#include "data/money/FundAcc.h"

#include "kit/MyPopup.h"

bool FundAcc::checkFundAccIsRemovable(qint64 id)
{
    if (!hasLinkedMoves(id))
        return false;
    MyPopup::message(QStringLiteral("غیر قابل حذف"),
                     {.desc = QStringLiteral("با توجه به اینکه مبالغ واریزی و برداشتی به این صندوق یا حساب وجود دارد. "
                                             "بنابراین امکان حذف آن وجود ندارد.\n توجه:در صورتی که مایل هستید صندوق یا حساب "
                                             "انتخاب شده را حذف نمایید ابتدا مبالغ واریزی و برداشتی آن را حذف نمایید.")});
    return true;
}
