#include "pages/online/OnlineShopUi.h"

#include "core/Common.h"
#include "core/S.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"

void OnlineShopUi::error()
{
    MyPopup::message(S::attention(), {.desc = QStringLiteral("خطا")});
}

void OnlineShopUi::closeWithError(QWidget* page)
{
    if (MyNavi::navi() != nullptr)
        MyNavi::navi()->closePage(page);
    error();
}

void OnlineShopUi::tryAgain()
{
    Common::showSnackBar(QStringLiteral("خطایی رخ داده. دوباره تلاش کنید."), MyIcons::errorOutline(MyColors::text_always_white()));
}
