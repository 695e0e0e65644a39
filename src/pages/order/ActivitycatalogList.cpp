/*
 * Lists the catalogues and lets the user search them. load() reads the rows the user may see and
 * hands them to the rows model, buildRow() turns one record into a row, and matches() decides
 * which records a search text keeps. The editor, the view and the row menu are reached through the
 * catalogue functions and the navigator's registry, so the list builds none of those pages itself.
 */
#include "pages/order/ActivitycatalogList.h"

#include <algorithm>

#include "core/Common.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/product/Records.h"
#include "data/utils/Img.h"
#include "kit/MyColors.h"
#include "kit/MyHelpBox.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/NaviPages.h"
#include "pages/order/CatalogMenu.h"
#include "pages/record/RecordRow.h"

namespace {

// The search text must arrive in lower case, as only the record's side is lowered here. A text
// such as "05" finds a catalogue by its date as well as by its title.
bool matches(const Catalog_i& catalog, const QString& lowerText)
{
    return catalog.DATE_TIME.toLower().contains(lowerText) || catalog.TITLE.toLower().contains(lowerText);
}

} // namespace

ActivitycatalogList::ActivitycatalogList(QWidget* parent)
    : RowsPage({.id = &Catalog_i::ID, .matches = &matches, .narrow = true, .readShowsAll = true},
               {.bar = {.className = kClassName,
                        .hintText = QStringLiteral("جستجو در کاتالوگها"),
                        .title = QStringLiteral("لیست کاتالوگ ها"),
                        .type = 0},
                .addText = QStringLiteral("کاتالوگ جدید"),
                .addKey = QStringLiteral("addCatalog"),
                .onAdd = [] { CatalogMenu::openEditor(0); },
                // A sync may bring catalogues too.
                .watched = {Catalog::TABLE}},
               parent)
{
    refresh();
}

bool ActivitycatalogList::denied() const
{
    // Only the value 0 shuts the page. Which rows it then shows hangs on a second right,
    // view_order, read in load().
    return Access::getValue(QStringLiteral("catalog")) == 0;
}

void ActivitycatalogList::load()
{
    QList<Catalog_i> read = Records::visible(Catalog::columns(), Access::getValue(QStringLiteral("view_order")));
    // The rows are read in the opposite order to the one shown, so they are turned round before
    // the model takes them.
    std::reverse(read.begin(), read.end());
    // A reload shows every row; the search applies again at its next change.
    rowsModel()->setRows(std::move(read));
}

QList<QWidget*> ActivitycatalogList::header()
{
    return {new MyHelpBox(
        {.text = QStringLiteral("کاتالوگ، لیستی از کالاها میباشد که میتوانید در بخش سفارشگیری استفاده کنید.") + u'\n'
                 + QStringLiteral("در این قسمت میتوایند چندین کاتالوگ کالا ثبت کنید "),
         .icon = MyIcons::help(MyColors::text_black())})};
}

QWidget* ActivitycatalogList::buildRow(const Catalog_i& catalog)
{
    // The handlers below keep the id and not the record, which is only a reference here and may be
    // gone by the time of a tap.
    const qint64 id = catalog.ID;
    // The count is taken from the decoded content, the same keys the catalogue's own page lists,
    // so the two agree.
    const QString count = QString::number(Catalog::getKeys(catalog.CONTENT).size());
    // Only the value 1 reads as online; anything else shows as off, the same test the catalogue
    // menu makes.
    const QString online = catalog.IS_ONLINE == 1 ? Test::green(QStringLiteral("کاتالوگ آنلاین فعال"))
                                                  : QStringLiteral("کاتالوگ آنلاین غیرفعال");
    return new RecordRow({.key = QStringLiteral("catalog_%1").arg(id),
                          .imagePath = Img::imagePath(Catalog::preImageName, id),
                          .icon = MyIcons::file(MyColors::hint()),
                          .title = catalog.TITLE + Test::small(QStringLiteral(" (") + count + u' ' + QStringLiteral("کالا") + u')'),
                          .subtitle = online + u'\n'
                                      + Test::small(QStringLiteral(" (") + Common::timeDifferent(catalog.INSERT_TIME_MILLI) + u')'),
                          .onTap = [id] { Catalog::view(id); },
                          .onMenu = guarded([this, id] { openMenu(id); })});
}

void ActivitycatalogList::openMenu(qint64 id)
{
    // The list reads again by itself after a commit to the catalogues.
    if (const NaviPages::RecordMenu menu = MyNavi::knownPages().recordMenus.value(QStringLiteral("catalog")))
        menu(id, {.context = this});
}
