#include "app/MainTabs.h"

#include <array>

#include "app/AppDrawer.h"
#include "app/EmptyPage.h"
#include "core/Common.h"
#include "data/AccountData.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/intents/DashboardKeys.h"

namespace {

std::array<MainTabs::Factory, MainTabs::count>& factories()
{
    return MyNavi::knownPages().tabs;
}

bool valid(int index)
{
    return index >= 0 && index < MainTabs::count;
}

std::function<void()> newBuySell(const BuySellPageArgs& args)
{
    return [args] {
        if (const auto& page = MyNavi::knownPages().addOrEditBuySell)
            Common::openActivity(page(args));
    };
}

} // namespace

void MainTabs::setPage(int index, Factory factory)
{
    if (valid(index))
        factories()[size_t(index)] = std::move(factory);
}

bool MainTabs::hasPage(int index)
{
    return valid(index) && bool(factories()[size_t(index)]);
}

QWidget* MainTabs::createPage(int index, const MainTabContext& context)
{
    if (!valid(index))
        return nullptr;
    if (const Factory& make = factories()[size_t(index)]) {
        if (QWidget* page = make(context))
            return page;
    }
    // The stand-in carries the side menu like the tab's page will: after a theme or account
    // change the database opens again and the main page redraws.
    auto* page = new EmptyPage(label(index), [redrawMain = context.redrawMain] {
        AppDrawer::open([redrawMain] {
            AccountData::open();
            if (redrawMain)
                redrawMain();
        });
    });
    // Until the dashboard stands there, the first tab keeps its keys of a new sale and purchase.
    if (index == Counter)
        DashboardKeys::bind(page, {.newSale = newBuySell({.seller_id = -1}), .newBuy = newBuySell({.buyer_id = -1})});
    return page;
}

QString MainTabs::label(int index)
{
    switch (index) {
    case Counter:
        return QStringLiteral("پیشخوان");
    case Persons:
        return QStringLiteral("اشخاص");
    case Products:
        return QStringLiteral("انبار");
    case Financial:
        return QStringLiteral("امور مالی");
    case Reports:
        return QStringLiteral("گزارشات");
    default:
        return {};
    }
}

QIcon MainTabs::icon(int index, bool selected, const QColor& color)
{
    return MyIcons::mainTab(index, selected, color);
}
