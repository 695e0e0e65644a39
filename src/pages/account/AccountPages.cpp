/*
 * Fills the empty account roles of a NaviPages with functions that make the pages. No page is made
 * here, only when a role is called, and installing twice changes nothing.
 */
#include "pages/account/AccountPages.h"

#include "kit/NaviPages.h"
#include "pages/account/ActivityAddOrEditAccount.h"
#include "pages/account/ActivityLogin.h"
#include "pages/account/ActivityMustLogin.h"
#include "pages/account/ActivitySessions.h"
#include "pages/account/ActivityVerify.h"
#include "pages/account/ActivityViewAccount.h"

void AccountPages::install(NaviPages& pages)
{
    if (!pages.mustLogin)
        pages.mustLogin = [] { return new ActivityMustLogin; };
    if (!pages.login)
        pages.login = [] { return new ActivityLogin; };
    // One class serves two roles: false gives the sign-up form, true the editing form.
    if (!pages.signup)
        pages.signup = [] { return new ActivityAddOrEditAccount(false); };
    if (!pages.viewAccount)
        pages.viewAccount = [] { return new ActivityViewAccount; };
    if (!pages.editAccount)
        pages.editAccount = [] { return new ActivityAddOrEditAccount(true); };
    if (!pages.verifyMobile)
        pages.verifyMobile = [] { return new ActivityVerify; };
    if (!pages.sessions)
        pages.sessions = [] { return new ActivitySessions; };
}
