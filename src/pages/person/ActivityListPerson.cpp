#include "pages/person/ActivityListPerson.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "core/Common.h"
#include "core/S.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/DataEvents.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/Tables.h"
#include "data/sync/Sync.h"
#include "data/utils/SearchTable.h"
#include "kit/BottomSheetStruct.h"
#include "kit/MyAppBar.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyText.h"
#include "kit/TintedIcon.h"
#include "kit/list/MyList.h"
#include "pages/person/ActivityViewPerson.h"
#include "pages/person/LastTransactions.h"
#include "pages/person/PageBody.h"
#include "pages/person/PersonListData.h"
#include "pages/person/PersonListModel.h"
#include "pages/person/PersonRow.h"
#include "pages/pickers/ActivitySelect.h"

namespace {

constexpr int kButtonMargin = 16;
constexpr int kReloadDelayMs = 50;

// Tables whose changes alter a person's row or balance.
bool touchesPersons(const QString& table)
{
    static const QStringList tables{"person", "person_group", "pay_recive", "buy_sell", "back_buy_sell", "cheque"};
    return tables.contains(table);
}

QWidget* iconText(const QIcon& icon, const QString& markup)
{
    auto* item = new QWidget;
    auto* layout = new QHBoxLayout(item);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* glyph = new QLabel;
    glyph->setPixmap(TintedIcon::pixmap(icon, MyColors::text_gray(), 20));
    layout->addWidget(glyph);
    layout->addWidget(new MyText(markup, {.size = 13}));
    return item;
}

} // namespace

ActivityListPerson::ActivityListPerson(const MainTabContext& context, QWidget* parent)
    : Activity(parent)
    , context_(context)
    , model_(new PersonListModel(this))
{
    setLayoutDirection(Qt::RightToLeft);
    MyColors::setBackground(this, MyColors::bg_light());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (Access::getValue(QStringLiteral("view_person")) == 0) {
        layout->addWidget(Access::noPermissionUiSmall());
        return;
    }
    for (const PersonGroup_i& group : PersonGroup::getPersonGroupArray({.mustReload = true}))
        groups_.insert(group.ID, group);

    auto* sort = new MyIconButtonSmall([this] { openSortSheet(); }, MyIcons::sort(MyColors::text_always_white(), 24));
    sort->setObjectName(QStringLiteral("sort"));
    sort->setToolTip(QStringLiteral("مرتب سازی"));
    auto* groups = new MyIconButtonSmall([this] { pickGroups(); }, MyIcons::filter(MyColors::text_always_white(), 24));
    groups->setObjectName(QStringLiteral("filter"));
    groups->setToolTip(QStringLiteral("فیلتر"));
    const QPointer<ActivityListPerson> guard(this);
    bar_ = new MyAppBar({.btns = {sort, groups},
                         .className = kClassName,
                         .edtControl = &search_,
                         .hintText = S::search_in_persons(),
                         .mChange = [this] { filter(); },
                         .openMenu =
                             [guard] {
                                 const auto& menu = MyNavi::knownPages().sideMenu;
                                 if (!menu)
                                     return;
                                 menu([guard] {
                                     // The theme or the account changed: the list reads again, on a
                                     // connection that opens the account's file at its first read.
                                     if (guard == nullptr)
                                         return;
                                     guard->loadData();
                                     if (guard->context_.redrawMain)
                                         guard->context_.redrawMain();
                                 });
                             },
                         .title = QStringLiteral("لیست اشخاص"),
                         .type = 0});
    layout->addWidget(bar_);
    auto* area = new QWidget;
    layout->addWidget(area, 1);
    body_ = new PageBody(area);
    list_ = body_->keep(new MyList(model_, [this](QWidget*, int index) { return row(index); }));
    list_->viewport()->installEventFilter(this);

    add_ = new MyBtn([this] { addPerson(); }, QStringLiteral("شخص جدید"),
                     {.icon = MyIcons::add(Qt::black), .key = QStringLiteral("addPerson"), .type = 3}, this);
    add_->setToolTip(QStringLiteral("شخص جدید"));

    reload_.setSingleShot(true);
    reload_.setInterval(kReloadDelayMs);
    connect(&reload_, &QTimer::timeout, this, &ActivityListPerson::loadData);
    connect(&DataEvents::instance(), &DataEvents::tableChanged, this, [this](const QString& table) {
        if (touchesPersons(table))
            reload_.start();
    });

    loadData();
    startSync();
}

QList<qint64>& ActivityListPerson::selected_tags()
{
    return PersonGroup::personListFilter();
}

int ActivityListPerson::getLastSort() const
{
    return PersonListData::lastSort();
}

void ActivityListPerson::setLastSort(int sort)
{
    PersonListData::setLastSort(sort);
    if (MyNavi* navi = MyNavi::navi(); navi != nullptr && navi->topDialog() != nullptr)
        navi->closeDialog(navi->topDialog());
    loadData();
}

void ActivityListPerson::loadData()
{
    if (body_ == nullptr)
        return;
    reload_.stop();
    // Totals the pass changes show at the next load.
    Tables::mustUpdateAll();
    all_ = PersonListData::load(getLastSort());
    filter();
}

void ActivityListPerson::filter()
{
    shown_ = PersonListData::filter(all_, search_, selected_tags());
    model_->setPersons(shown_);
    draw();
}

void ActivityListPerson::draw()
{
    panelShown_ = wantsPanel();
    body_->show(content());
    placeAddButton();
}

QWidget* ActivityListPerson::content()
{
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!shown_.isEmpty())
        column->addWidget(summary());
    if (!selected_tags().isEmpty())
        column->addWidget(filterBar());
    if (shown_.isEmpty())
        column->addWidget(Common::emptyUi(), 1);
    else
        column->addWidget(list_, 1);
    row->addLayout(column, 1);
    if (panelShown_) {
        auto* divider = new QFrame;
        divider->setFrameShape(QFrame::VLine);
        divider->setStyleSheet(QStringLiteral("color: %1;").arg(MyColors::hint().name()));
        row->addWidget(divider);
        const QPointer<ActivityListPerson> guard(this);
        row->addWidget(LastTransactions::build(this, [guard] {
            if (guard != nullptr)
                guard->loadData();
        }));
    }
    return content;
}

QWidget* ActivityListPerson::summary()
{
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("personsSummary"));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(16, 6, 16, 6);
    layout->addWidget(iconText(MyIcons::people(),
                               QStringLiteral("تعداد اشخاص : ") + Test::bold(Formater::formater_int(shown_.size()))
                                   + QStringLiteral(" نفر")));
    layout->addStretch(1);
    layout->addWidget(iconText(MyIcons::mande_hesab(Qt::black),
                               QStringLiteral("مانده حساب ها : ") + Test::bold(Formater::redIfMinus(PersonListData::total(shown_)))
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
    const QPointer<ActivityListPerson> guard(this);
    if (QWidget* chips = PersonGroup::getTagsWidget(selected_tags(), [guard](qint64 group) {
            if (guard != nullptr)
                guard->removeGroup(group);
        }))
        layout->addWidget(chips, 1);
    return bar;
}

QWidget* ActivityListPerson::row(int index)
{
    const Person_i person = model_->at(index);
    const int sort = getLastSort();
    const QPointer<ActivityListPerson> guard(this);
    auto* line = new PersonRow(person, {.search = search_,
                                        .lastActivity = sort >= 2 && sort <= 5,
                                        .groups = &groups_,
                                        .onOpen = [guard, person] {
                                            if (guard != nullptr)
                                                guard->openPerson(person);
                                        },
                                        .onMenu = [guard, person] {
                                            if (guard != nullptr)
                                                guard->openMenu(person);
                                        },
                                        .onGroup = [guard](qint64 group) {
                                            if (guard != nullptr)
                                                guard->addGroup(group);
                                        }});
    MyColors::setBackground(line, index % 2 == 0 ? MyColors::bg_white() : MyColors::bg_light());
    return line;
}

void ActivityListPerson::openPerson(const Person_i& person)
{
    SearchTable::addKeyWord(kClassName, search_);
    const NaviPages::RecordView make = MyNavi::knownPages().recordViews.value(Person::TABLE);
    if (!make)
        return;
    const QPointer<ActivityListPerson> guard(this);
    Common::openActivity(make(person.ID), [guard] {
        if (guard != nullptr)
            guard->loadData();
    });
}

void ActivityListPerson::openMenu(const Person_i& person)
{
    const QPointer<ActivityListPerson> guard(this);
    const qint64 id = person.ID;
    ActivityViewPerson::openBottomSheet(
        this,
        [guard] {
            if (guard != nullptr)
                guard->loadData();
        },
        Person::getInstance(id),
        [guard, id] {
            if (guard != nullptr)
                guard->dropPerson(id);
        });
}

void ActivityListPerson::dropPerson(qint64 id)
{
    const auto same = [id](const Person_i& person) { return person.ID == id; };
    all_.removeIf(same);
    shown_.removeIf(same);
    model_->setPersons(shown_);
    draw();
}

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
    const QPointer<ActivityListPerson> guard(this);
    ActivitySelect::select(
        [guard](const QList<qint64>& chosen) {
            selected_tags() = chosen;
            if (guard != nullptr)
                guard->filter();
        },
        PersonGroup::TABLE, {.is_multi_select = true, .selected_ids = std::make_shared<QList<qint64>>(selected_tags())});
}

void ActivityListPerson::addPerson()
{
    const auto& form = MyNavi::knownPages().addOrEditPerson;
    if (!form)
        return;
    const QPointer<ActivityListPerson> guard(this);
    Common::openActivity(form(0, {}), [guard] {
        if (guard != nullptr)
            guard->loadData();
    });
}

void ActivityListPerson::openSortSheet()
{
    const int current = getLastSort();
    QList<BottomSheetStruct> rows;
    const QPointer<ActivityListPerson> guard(this);
    for (const PersonListData::Sort& sort : PersonListData::sorts()) {
        rows.append({.title = sort.title,
                     .icon = MyIcons::sort(Qt::black, 20),
                     .onTap = [guard, number = sort.number] {
                         if (guard != nullptr)
                             guard->setLastSort(number);
                     },
                     .highlight = sort.number == current});
    }
    MyPopup::listAlert(rows, {.title = QStringLiteral("مرتب سازی براساس: "), .title_icon = MyIcons::sort(Qt::black, 20)});
}

void ActivityListPerson::startSync()
{
    // A pause rather than a flag cleared by the callback: a later run asked for elsewhere
    // takes the callback over, and the flag would then stay set for good.
    if (lastSync_.isValid() && lastSync_.elapsed() < kPullPauseMs)
        return;
    lastSync_.start();
    const QPointer<ActivityListPerson> guard(this);
    Sync::start(this, [guard](bool withData) {
        if (guard != nullptr && withData)
            guard->loadData();
    });
}

bool ActivityListPerson::wantsPanel() const
{
    return Access::isAdmin() && Common::getScreenWidth(this) >= kPanelFrom;
}

void ActivityListPerson::placeAddButton()
{
    if (add_ == nullptr)
        return;
    add_->adjustSize();
    // At the end of the list's own column, clear of the side panel.
    const int left = panelShown_ ? LastTransactions::kWidth + kButtonMargin : kButtonMargin;
    add_->move(left, height() - add_->height() - kButtonMargin);
    add_->raise();
}

void ActivityListPerson::resizeEvent(QResizeEvent* event)
{
    Activity::resizeEvent(event);
    if (body_ != nullptr && wantsPanel() != panelShown_)
        draw();
    placeAddButton();
}

bool ActivityListPerson::eventFilter(QObject* watched, QEvent* event)
{
    // Turning the wheel up at the top of the list is its pull-down: a sync run.
    if (list_ != nullptr && watched == list_->viewport() && event->type() == QEvent::Wheel
        && static_cast<QWheelEvent*>(event)->angleDelta().y() > 0 && list_->offset() == 0)
        startSync();
    return Activity::eventFilter(watched, event);
}
