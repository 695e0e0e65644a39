#include "core/login/Login.h"

#include "data/DB.h"
#include "data/G.h"

// Login's operations on the open account's data: below the kit, which only asks for them.

void Login::forgetOpenAccount()
{
    DB::dispose();
    G::currencyDispose();
    G::yearCacheClear();
}
