/*
 * Opens the shared fund and account editor with the type fixed to TYPE_ACC.
 */
#include "pages/money/ActivityAddOrEditAcc.h"

ActivityAddOrEditAcc::ActivityAddOrEditAcc(qint64 id, QWidget* parent)
    : FundAccEditor(id, FundAcc::TYPE_ACC, parent)
{
}
