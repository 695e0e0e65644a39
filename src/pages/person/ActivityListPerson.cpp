/*
 * Lists the persons with their balances, narrowed by a search text and a set of groups. load()
 * reads the rows on a worker and gives them to the rows model; filter() narrows the rows already
 * held without reading again. Either way ends in draw(), which brings the header's count and total
 * in line with the rows shown. The chosen groups live outside the page, in a list shared through
 * PersonGroup, so they outlast the tab. Rows open the person or a menu through functions
 * registered in MyNavi::knownPages().
 */
#include "pages/person/ActivityListPerson.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

#include "core/Common.h"
#include "core/S.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/Tables.h"
#include "data/utils/SearchTable.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "kit/TintedIcon.h"
#include "kit/list/PullToSync.h"
#include "kit/list/TabSideMenu.h"
#include "pages/person/LastTransactions.h"
#include "pages/person/PersonListData.h"
#include "pages/person/PersonRow.h"

namespace {


// Both labels go to the layout, which makes them children of the returned widget; the caller only
// has to place that widget.
QWidget* iconText(const QIcon& icon, const QString& markup)
{
    auto* item = new QWidget;
    auto* layout = new QHBoxLayout(item);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* glyph = new QLabel;
    glyph->setPixmap(TintedIcon::pixmap(icon, MyColors::text_gray(), 20));
    layout->addWidget(glyph);
    // One line: a total must not leave its currency alone on a second.
    auto* text = new MyText(markup, {.size = 13});
    text->setWordWrap(false);
    layout->addWidget(text);
    return item;
}

} // namespace

// selected_tags() can be called in the base initializer because it is static and needs no finished
// page. The lambdas keep `this` for later and must not run before the constructor is done.
ActivityListPerson::ActivityListPerson(const MainTabContext& context, QWidget* parent)
    : RowsPage(PersonListData::parts(selected_tags()),
               {.bar = {.btns = {sortButton([this] { openSortSheet(); }), filterButton([this] { pickGroups(); })},
                        .className = kClassName,
                        .hintText = S::search_in_persons(),
                        .openMenu = [this] { openSideMenu(); },
                        .title = QStringLiteral("لیست اشخاص"),
                        .type = 0},
                .addText = QStringLiteral("شخص جدید"),
                .addKey = QStringLiteral("addPerson"),
                .onAdd = [this] { addPerson(); },
                // Tables whose changes alter a person's row or balance.
                .watched = {"person", "person_group", "pay_recive", "buy_sell", "back_buy_sell", "cheque"},
                .pullToSync = true},
               parent)
    , context_(context)
{
    // The groups are indexed by identifier before the first refresh, because each row gets a
    // pointer to this map.
    for (const PersonGroup_i& group : PersonGroup::getPersonGroupArray({.mustReload = true}))
        groups_.insert(group.ID, group);
    refresh();
    // Without the right to view persons no synchronisation is started.
    if (!denied())
        pullToSync()->pull();
}

bool ActivityListPerson::denied() const
{
    return Access::getValue(QStringLiteral("view_person")) == 0;
}

QWidget* ActivityListPerson::deniedView() const
{
    return Access::noPermissionUiSmall();
}

void ActivityListPerson::openSideMenu()
{
    TabSideMenu::open(this, context_);
}

// Hands out the shared list itself and not a copy, so appending to, removing from or assigning to
// the result changes the filter for every user of it.
QList<qint64>& ActivityListPerson::selected_tags()
{
    return PersonGroup::personListFilter();
}

int ActivityListPerson::getLastSort() const
{
    return PersonListData::lastSort();
}

// The new order is stored before the refresh, because load() asks for it again. The dialog on top,
// here the sort sheet, is closed first; with no navigator or no open dialog that step is skipped.
void ActivityListPerson::setLastSort(int sort)
{
    PersonListData::setLastSort(sort);
    if (MyNavi* navi = MyNavi::navi(); navi != nullptr && navi->topDialog() != nullptr)
        navi->closeDialog(navi->topDialog());
    refresh();
}

void ActivityListPerson::load()
{
    // Totals the pass changes show at the next load.
    Tables::mustUpdateAll();
    // The sort is copied into the task when it is created, so the worker need not touch the page
    // and a later change of order does not affect a running load.
    loadOnWorker([sort = getLastSort()] { return PersonListData::load(sort); },
                 [this](QList<PersonListRow> persons) {
                     // The rows go in before the drawing, as the header counts and sums what the
                     // model shows.
                     rowsModel()->setRows(std::move(persons));
                     draw();
                 });
}

void ActivityListPerson::filter()
{
    rowsModel()->refilter();
    draw();
}

// The two parts depend on different things. When the chosen groups match nobody, the summary is
// left out but the filter bar stays, so the user can still take a group off.
QList<QWidget*> ActivityListPerson::header()
{
    QList<QWidget*> parts;
    if (!arrayToShow().isEmpty())
        parts << summary();
    if (!selected_tags().isEmpty())
        parts << filterBar();
    return parts;
}

// panelShown_ remembers what was last drawn; resizeEvent() compares it with what the new width
// calls for.
QWidget* ActivityListPerson::side()
{
    panelShown_ = wantsPanel();
    return panelShown_ ? LastTransactions::build(this) : nullptr;
}

// Count and total cover the rows shown, not all that were loaded: with 40 persons loaded and 3
// matching the search, it says 3 and adds up those 3 balances.
QWidget* ActivityListPerson::summary()
{
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("personsSummary"));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(16, 6, 16, 6);
    layout->addWidget(iconText(MyIcons::people(),
                               QStringLiteral("تعداد اشخاص : ") + Test::bold(Formater::formater_int(arrayToShow().size()))
                                   + QStringLiteral(" نفر")));
    layout->addStretch(1);
    layout->addWidget(iconText(MyIcons::mande_hesab(Qt::black),
                               QStringLiteral("مانده حساب ها : ") + Test::bold(Formater::redIfMinus(PersonListData::total(arrayToShow())))
                                   + u' ' + G::currency()));
    return bar;
}

QWidget* ActivityListPerson::filterBar()
{
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("personsFilter"));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(16, 4, 16, 4);
    layout->addWidget(new MyText(QStringLiteral(" فیلترها: "), {.size = 13}));
    if (QWidget* chips = PersonGroup::getTagsWidget(selected_tags(), guarded([this](qint64 group) { removeGroup(group); })))
        layout->addWidget(chips, 1);
    return bar;
}

// The callbacks hold their own copy of the person, because the reference ends with this call while
// a tap comes later. groups_ is passed by address and must outlive the row.
QWidget* ActivityListPerson::buildRow(const PersonListRow& person)
{
    auto* line = new PersonRow(person, {.search = searchText(),
                                        .activity = PersonListData::lastActivityText(person, getLastSort()),
                                        .groups = &groups_,
                                        .onOpen = guarded([this, person] { openPerson(person); }),
                                        .onMenu = guarded([this, person] { openMenu(person); }),
                                        .onGroup = guarded([this](qint64 group) { addGroup(group); })});
    // Rows alternate by position: 0 and 2 are white, 1 and 3 light.
    MyColors::setBackground(line, buildingAt() % 2 == 0 ? MyColors::bg_white() : MyColors::bg_light());
    return line;
}

// The search text is recorded when a person is opened from the results, not at each typed letter.
// If no view is registered for the table, the tap opens nothing.
void ActivityListPerson::openPerson(const PersonListRow& person)
{
    SearchTable::addKeyWord(kClassName, searchText());
    if (const NaviPages::RecordView make = MyNavi::knownPages().recordViews.value(Person::TABLE))
        Common::openActivity(make(person.ID));
}

void ActivityListPerson::openMenu(const PersonListRow& person)
{
    // The identifier is copied out because onRemoved may run long after `person` has gone.
    const qint64 id = person.ID;
    if (const NaviPages::RecordMenu menu = MyNavi::knownPages().recordMenus.value(Person::TABLE))
        menu(id, {.context = this, .onRemoved = guarded([this, id] { dropPerson(id); })});
}

// Takes the person out of all loaded rows, including those the filter hides, so a later refilter
// cannot bring the row back. No new load is needed.
void ActivityListPerson::dropPerson(qint64 id)
{
    QList<PersonListRow> kept = arrayAll();
    kept.removeIf([id](const PersonListRow& person) { return person.ID == id; });
    rowsModel()->setRows(std::move(kept));
    draw();
}

// A group already in the filter is not added twice, so its chip appears once and one removal is
// enough.
void ActivityListPerson::addGroup(qint64 group)
{
    if (!selected_tags().contains(group))
        selected_tags().append(group);
    filter();
}

void ActivityListPerson::removeGroup(qint64 group)
{
    selected_tags().removeAll(group);
    filter();
}

void ActivityListPerson::pickGroups()
{
    Common::openActivity(MyNavi::knownPages().select({.kind = PersonGroup::TABLE, .is_multi_select = true, .onPicked = [page = QPointer<ActivityListPerson>(this)](const QList<qint64>& chosen) {
            // The filter is kept for the run even when the tab is gone.
            selected_tags() = chosen;
            // The QPointer turns null when the page is destroyed, and the redrawing is then
            // skipped.
            if (page != nullptr)
                page->filter();
        }, .selected_ids = selected_tags()}));
}

void ActivityListPerson::addPerson()
{
    // The 0 opens the form for a new person; the empty callback means this page is not told the
    // new identifier.
    if (const auto& form = MyNavi::knownPages().addOrEditPerson)
        Common::openActivity(form(0, {}));
}

void ActivityListPerson::openSortSheet()
{
    QList<ListSort> sorts;
    for (const PersonListData::Sort& sort : PersonListData::sorts())
        sorts.append({.title = sort.title, .code = sort.number});
    // The number of a sort travels through the dialog as its code and comes back to setLastSort()
    // unchanged.
    sortDialog(sorts, getLastSort(), guarded([this](int code) { setLastSort(code); }));
}

// Both conditions must hold, and a width of exactly kPanelFrom is enough.
bool ActivityListPerson::wantsPanel() const
{
    return Access::isAdmin() && Common::getScreenWidth(this) >= kPanelFrom;
}

// Resizing sends many events, so the page is drawn again just when the panel has to appear or go,
// not at every step in between.
void ActivityListPerson::resizeEvent(QResizeEvent* event)
{
    ListPage::resizeEvent(event);
    if (!denied() && wantsPanel() != panelShown_)
        draw();
}
