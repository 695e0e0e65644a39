#include "app/MainTabs.h"

#include <array>

#include "app/EmptyPage.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"

namespace {

std::array<MainTabs::Factory, MainTabs::count>& factories()
{
    return MyNavi::knownPages().tabs;
}

bool valid(int index)
{
    return index >= 0 && index < MainTabs::count;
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
    return new EmptyPage(label(index));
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
