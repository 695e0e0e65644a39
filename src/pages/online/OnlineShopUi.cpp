/*
 * Turns a failed server reply into what the user sees, and tells the calling page whether to stop.
 */
#include "pages/online/OnlineShopUi.h"

#include "core/Common.h"
#include "core/S.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "net/CustomHttpClient.h"

void OnlineShopUi::error()
{
    MyPopup::message(S::attention(), {.desc = QStringLiteral("خطا")});
}

void OnlineShopUi::tryAgain()
{
    Common::showSnackBar(QStringLiteral("خطایی رخ داده. دوباره تلاش کنید."), MyIcons::errorOutline(MyColors::text_always_white()));
}

bool OnlineShopUi::refused(QWidget* page, const HttpReply& reply)
{
    // The status is judged before the body: a 500 whose body is "error" closes the page and shows
    // no snack bar.
    if (reply.statusCode != 200) {
        if (MyNavi::navi() != nullptr)
            MyNavi::navi()->closePage(page);
        error();
        return true;
    }
    if (reply.body == "error") {
        tryAgain();
        return true;
    }
    return false;
}
