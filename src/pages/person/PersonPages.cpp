/*
 * Registers the pages of persons, groups, payments and receipts, their row menus and the persons
 * tab as functions in a page table. The menus of this folder find forms through such a table and
 * need not include the page classes. Each slot is filled only while it is empty, so earlier
 * entries win and a second call changes nothing.
 */
#include "pages/person/PersonPages.h"

#include "kit/NaviPages.h"
#include "pages/person/ActivityAddOrEditPayRecive.h"
#include "pages/person/ActivityAddOrEditPerson.h"
#include "pages/person/ActivityAddOrEditPersonGroup.h"
#include "pages/person/ActivityListPerson.h"
#include "pages/person/ActivityViewPayResive.h"
#include "pages/person/ActivityViewPerson.h"
#include "pages/person/PayReciveMenu.h"
#include "pages/person/PersonMenu.h"

void PersonPages::install(NaviPages& pages)
{
    if (!pages.addOrEditPerson)
        pages.addOrEditPerson = [](qint64 personId, std::function<void(qint64)> onAdded) {
            // The page is built when the function is called, not at installation, and each call
            // gives a new one.
            return new ActivityAddOrEditPerson(personId, std::move(onAdded));
        };
    if (!pages.addOrEditPersonGroup)
        pages.addOrEditPersonGroup = [](qint64 groupId) { return new ActivityAddOrEditPersonGroup(groupId); };
    if (!pages.addOrEditPayRecive)
        pages.addOrEditPayRecive = [](const PayRecivePageArgs& args) { return new ActivityAddOrEditPayRecive(args); };
    // Pay_Recive::view looks its page up under its TABLE constant, so this key has to equal it.
    if (!pages.recordViews.contains(QStringLiteral("pay_recive")))
        pages.recordViews.insert(QStringLiteral("pay_recive"), [](qint64 id) { return new ActivityViewPayResive(id); });
    if (!pages.recordMenus.contains(QStringLiteral("pay_recive")))
        pages.recordMenus.insert(QStringLiteral("pay_recive"), &PayReciveMenu::open);
    if (!pages.recordViews.contains(QStringLiteral("person")))
        pages.recordViews.insert(QStringLiteral("person"), [](qint64 id) { return new ActivityViewPerson(id); });
    if (!pages.recordMenus.contains(QStringLiteral("person")))
        pages.recordMenus.insert(QStringLiteral("person"), &PersonMenu::open);
    if (!pages.tabs[NaviPages::Persons])
        pages.tabs[NaviPages::Persons] = [](const MainTabContext& context) { return new ActivityListPerson(context); };
}
