/*
 * Chains callbacks from a tile to a print page: a tap shows a notice, its button opens a picker,
 * and the picked keys or ids go straight into the page that prints them. The pages come from the
 * shared table in MyNavi, and a print page that is not registered there ends the chain quietly
 * after the pick. The settings button takes a separate path that deletes the label templates and
 * puts the stored template choice back to 0.
 */
#include "pages/print/ActivityChapkhane.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/product/LableTemplatesSave.h"
#include "kit/BareColumn.h"
#include "kit/MyAppBar.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"
#include "kit/MyWrap.h"
#include "kit/NaviPages.h"
#include "pages/print/ActivityChapLable.h"
#include "pages/print/PrintCentreTile.h"

namespace {

// The one-button notice before a picker; the picker opens on "باشه".
void beforePicker(const QString& title, const QString& text, std::function<void()> open)
{
    // The opening step travels as a callback because the notice does not block: this function
    // returns while the notice is still up.
    MyPopup::dialogAlert(title, {.desc = text, .yes = QStringLiteral("باشه"), .yes_work = std::move(open)});
}

} // namespace

ActivityChapkhane::ActivityChapkhane(QWidget* parent)
    : Activity(parent)
{
    refresh();
}

QWidget* ActivityChapkhane::frame()
{
    const QColor ink = MyColors::text_black();
    QWidget* tiles = MyWrap::row(
        {new PrintCentreTile(MyIcons::sale_tag(ink), QStringLiteral("اتیکت کالا"),
                             {QStringLiteral("شامل اسم، بارکد و قیمت کالا"), QStringLiteral("سایز کوچک")},
                             guarded([this] { productLables(); })),
         new PrintCentreTile(MyIcons::box(ink, 40), QStringLiteral("برچسب آدرس پستی"),
                             {QStringLiteral("شامل مشخصات فروشنده"), QStringLiteral("و خریدار")},
                             guarded([this] { shippingLables(); }))},
        {.spacing = 12, .margin = 16});
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(tiles);
    // The stretch takes the spare height, so the tiles stay at the top of a tall window.
    column->addStretch(1);

    auto* settings = new MyIconButtonSmall(guarded([this] { openSettings(); }), MyIcons::settings(MyColors::text_always_white()));
    settings->setIconSize(QSize(24, 24));
    settings->setToolTip(QStringLiteral("تنظیمات"));
    settings->setObjectName(QStringLiteral("settingsBtn"));
    auto* page = new QWidget;
    QVBoxLayout* layout = BareColumn::fill(page);
    layout->addWidget(new MyAppBar({.btns = {settings}, .desc = QStringLiteral("چاپخونه"), .type = 1}));
    layout->addWidget(MyScaffold::verticalScroll(body), 1);
    return page;
}

void ActivityChapkhane::productLables()
{
    // None of the nested callbacks captures this page, so a pick still leads on if the page has
    // gone by then.
    beforePicker(QStringLiteral("انتخاب کالا"), QStringLiteral("از منوی بعد کالاهای مورد نظر را انتخاب کنید."), [] {
        Common::openActivity(MyNavi::knownPages().selectProduct({.multi = true, .onChosen = [](const QStringList& keys) {
            if (const auto& page = MyNavi::knownPages().chapLable)
                Common::openActivity(page(keys));
        }}));
    });
}

void ActivityChapkhane::shippingLables()
{
    beforePicker(QStringLiteral("انتخاب فروش"), QStringLiteral("از منوی بعد فروش\u200Cهای مورد نظر را انتخاب کنید."), [] {
        // Sales are picked by numeric id, unlike products, which come back as string keys.
        Common::openActivity(MyNavi::knownPages().select({.kind = QStringLiteral("sells"), .is_multi_select = true, .onPicked = [](const QList<qint64>& ids) {
                if (const auto& page = MyNavi::knownPages().shippingLable)
                    Common::openActivity(page(ids));
            }}));
    });
}

void ActivityChapkhane::openSettings()
{
    MyPopup::listAlert({{.title = QStringLiteral("حذف تمامی قالب های اتیکت کالا"), .icon = MyIcons::remove(Qt::black),
                         .onTap = guarded([this] { removeTemplates(); })}},
                       {.title = QStringLiteral("تنظیمات نمایش"), .title_icon = MyIcons::settings(Qt::black)});
}

void ActivityChapkhane::removeTemplates()
{
    // The outcome is held back until the choice is reset and the list is closed, so both happen
    // whether or not the removal worked.
    const bool removed = LableTemplatesSave::removeAll().ok();
    MyPreferences::getPrefrences().setInt(Login::userKey(ActivityChapLable::chosenKey), 0);
    // The settings list has to close before a message opens: topDialog() takes whatever is
    // uppermost, and after the message that would no longer be the list.
    if (MyNavi::navi() != nullptr)
        MyNavi::navi()->closeDialog(MyNavi::navi()->topDialog());
    if (!removed) {
        MyPopup::message(QStringLiteral("خطا"), {.desc = QStringLiteral("حذف قالب ها انجام نشد.")});
        return;
    }
    MyPopup::message(QStringLiteral("توجه"), {.desc = QStringLiteral("عملیات با موفقیت انجام شد.")});
}
