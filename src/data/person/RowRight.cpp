/*
 * Turns a staff right's level into yes or no for one row; administrators pass before any level is
 * read.
 */
#include "data/person/RowRight.h"

#include "core/login/Login.h"
#include "data/Access.h"

bool RowRight::denied(const QString& right, const QString& table, qint64 id)
{
    if (Access::isAdmin())
        return false;
    switch (Access::getValue(right)) {
    case 2:
        return false;
    case 1:
        // At level 1 an "add_" right passes without an owner lookup.
        return !right.startsWith(u"add_") && Access::getInsertedUserName(table, id) != Login::getLoginUserName();
    default:
        return true;
    }
}
