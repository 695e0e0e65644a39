/*
 * Shows costs, cheques, cash funds or bank accounts in one list page, with segment_ deciding
 * which. Loading clears the list, reads and sorts the segment's rows on a worker, then puts the
 * cell texts, the rows and the totals in place. The search text and the chosen groups or kinds
 * narrow the rows already read, without another read. Header, rows and totals are all drawn from
 * this shared state, so segment_, cells_ and the rows have to belong together.
 */
#include "pages/money/ActivityFinancial.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <memory>

#include "core/Common.h"
#include "core/S.h"
#include "core/login/Login.h"
#include "data/Access.h"
#include "data/G.h"
#include "data/Settings.h"
#include "data/money/Cheque.h"
#include "data/money/Cost.h"
#include "data/money/Cost_Group.h"
#include "data/money/FinanceQuery.h"
#include "data/money/FundAcc.h"
#include "data/person/Person.h"
#include "data/utils/Img.h"
#include "kit/BottomSheetStruct.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MySegmented.h"
#include "kit/MyTag.h"
#include "kit/MyText.h"
#include "kit/MyWrap.h"
#include "kit/list/TabSideMenu.h"
#include "pages/money/ChequeSummaryPopup.h"
#include "pages/money/FinanceRowView.h"

// The bar's filter button, shown only on the segments that filter: the bar shows its
// buttons again when the search closes, so the button keeps its own say.
class FinanceFilterButton : public MyIconButtonSmall {
public:
    using MyIconButtonSmall::MyIconButtonSmall;

    // The flag is stored first because setVisible() reads it. After allow(false), a
    // setVisible(true) from the bar comes out as true && false and the button stays hidden.
    void allow(bool allowed)
    {
        allowed_ = allowed;
        setVisible(allowed);
    }
    // QWidget's show() and hide() go through this virtual method too, so they also obey allowed_.
    // The base call is qualified, or the method would call itself.
    void setVisible(bool visible) override { MyIconButtonSmall::setVisible(visible && allowed_); }

private:
    bool allowed_ = true;
};

namespace {

// addText is used twice: as the caption of the add button and, in load(), as its tooltip.
struct SegmentText {
    QString label;
    QString addText;
    QString filterTip;  // empty: the segment has no filter
};

const SegmentText& textOf(FinanceSegment segment)
{
    // The place in this list is the number of the segment, so the order must follow the enum:
    // index 1 is cheques. A new segment needs an entry here and a higher loop bound in header().
    // The list is static because a reference into it is returned.
    static const QList<SegmentText> texts = {
        {QStringLiteral("هزینه"), QStringLiteral("هزینه جدید"), QStringLiteral("گروه هزینه ها")},
        {QStringLiteral("چک"), QStringLiteral("چک جدید"), QStringLiteral("گروه چک ها")},
        {QStringLiteral("صندوق"), QStringLiteral("صندوق جدید"), {}},
        {QStringLiteral("حساب بانکی"), QStringLiteral("حساب بانکی جدید"), {}},
    };
    return texts[int(segment)];
}

struct SortChoice {
    QString title;
    QString value;
};

// The value is what openSortDialog() writes to the settings. If one is renamed, a choice stored
// earlier matches no row and none is highlighted.
QList<SortChoice> sortsOf(FinanceSegment segment)
{
    switch (segment) {
    case FinanceSegment::Costs:
        return {{QStringLiteral("جدیدترین هزینه بالاتر"), QStringLiteral("new_to_old")},
                {QStringLiteral("قدیمیترین هزینه بالاتر"), QStringLiteral("old_to_new")},
                {QStringLiteral("بیشترین مبلغ هزینه بالاتر"), QStringLiteral("most_to_least")},
                {QStringLiteral("کمترین مبلغ هزینه بالاتر"), QStringLiteral("least_to_most")}};
    case FinanceSegment::Cheques:
        // For cheques the two date orders go by due date: new_to_old is offered as the nearest due
        // date first.
        return {{QStringLiteral("نزدیکترین تاریخ سررسید بالاتر"), QStringLiteral("new_to_old")},
                {QStringLiteral("دیرترین تاریخ سررسید بالاتر"), QStringLiteral("old_to_new")},
                {QStringLiteral("بیشترین مبلغ چک بالاتر"), QStringLiteral("most_to_least")},
                {QStringLiteral("کمترین مبلغ چک بالاتر"), QStringLiteral("least_to_most")}};
    case FinanceSegment::Funds:
    case FinanceSegment::Accounts:
        return {{QStringLiteral("بیشترین موجودی بالاتر"), QStringLiteral("most_to_least")},
                {QStringLiteral("کمترین موجودی بالاتر"), QStringLiteral("least_to_most")},
                {QStringLiteral("حروف الفبا"), QStringLiteral("alphabetic")}};
    }
    return {};
}

// Does nothing without a navigator or an open dialog. It closes whichever dialog is on top, so a
// row's handler calls it before opening anything else.
void closeTopDialog()
{
    if (MyNavi* navi = MyNavi::navi(); navi != nullptr && navi->topDialog() != nullptr)
        navi->closeDialog(navi->topDialog());
}

// The pages are functions registered elsewhere. An empty one is skipped, since calling an empty
// std::function throws.
void open(const std::function<QWidget*(qint64)>& page, qint64 id)
{
    if (page)
        Common::openActivity(page(id));
}

// The table of a segment's records, which names their view and row menu.
QString tableOf(FinanceSegment segment)
{
    switch (segment) {
    case FinanceSegment::Costs:
        return Cost::TABLE;
    case FinanceSegment::Cheques:
        return Cheque::TABLE;
    case FinanceSegment::Funds:
    // Funds and accounts share a table and so the same view and menu; in this page only the
    // segment tells them apart.
    case FinanceSegment::Accounts:
        return FundAcc::TABLE;
    }
    return {};
}

} // namespace

// The base class takes the filter button among its bar buttons, so it has to exist before the base
// is built; it is made here and handed to the private constructor, which also keeps it in filter_.
// Its handler captures the page before that is complete, which works because it runs on a click.
ActivityFinancial::ActivityFinancial(const MainTabContext& context, QWidget* parent)
    : ActivityFinancial(context, new FinanceFilterButton([this] { openFilter(); }, MyIcons::filter(MyColors::text_always_white(), 24)),
                        parent)
{
}

// The functions given to the base only capture the page. cells_, segment_, groups_ and kinds_ are
// built after the base, so none of these functions may run before this constructor has set them
// up. Reading cells_ at call time also lets the search see the texts of the latest read.
ActivityFinancial::ActivityFinancial(const MainTabContext& context, FinanceFilterButton* filterButton, QWidget* parent)
    : RowsPage({.id = &FinanceRow::id,
                .matches = [this](const FinanceRow& row, const QString& text) { return cells_->matches(row, text); },
                // The rows still matching keep their places as the search changes.
                .narrow = true,
                .keep = [this](const FinanceRow& row) { return FinanceList::keeps(row, segment_, groups_, kinds_); }},
               {.bar = {.btns = {filterButton, sortButton([this] { openSortDialog(); })},
                        .className = kClassName,
                        .hintText = S::search(),
                        .mChange = [this] { filter(); },
                        .openMenu = [this] { openSideMenu(); },
                        .title = QStringLiteral("امور مالی"),
                        .type = 0},
                .addText = textOf(FinanceSegment::Costs).addText,
                .addKey = QStringLiteral("financeAdd"),
                .onAdd = [this] { addRecord(); },
                // The tables whose commits change a segment's rows, names or balances.
                .watched = {Cost::TABLE, Cost_Group::TABLE, Cheque::TABLE, FundAcc::TABLE, QStringLiteral("deposit"),
                            QStringLiteral("withdrawal"), Person::TABLE},
                .pullToSync = true},
               parent)
    , context_(context)
    , currency_(G::currency())
    , filter_(filterButton)
{
    filter_->setObjectName(QStringLiteral("financeFilter"));
    // segment_ already holds Costs; the call is made for what comes with it: the filter button,
    // its tooltip, the add caption and the first refresh.
    selectSegment(FinanceSegment::Costs);
}

QAbstractButton* ActivityFinancial::groupFilterButton() const
{
    return filter_;
}

// Looked up at each call for the current segment. With 0, load() reads nothing and rowsView()
// shows the no-permission notice instead of the list.
int ActivityFinancial::right() const
{
    return Access::getValue(FinanceList::rightKey(segment_));
}

void ActivityFinancial::selectSegment(FinanceSegment segment)
{
    // A search typed for the former segment is dropped while segment_ still names it, so that a
    // filter() set off by the clearing meets rows and segment that belong together.
    if (QAction* clear = appBar()->clearAction(); clear != nullptr && !searchText().isEmpty())
        clear->trigger();
    // groups_ and kinds_ are left alone: a filter chosen for the costs still applies when the user
    // comes back from another segment.
    segment_ = segment;
    const SegmentText& text = textOf(segment);
    filter_->allow(!text.filterTip.isEmpty());
    filter_->setToolTip(text.filterTip);
    if (auto* add = qobject_cast<MyBtn*>(addButton()))
        add->setCaption(text.addText);
    refresh();
}

void ActivityFinancial::load()
{
    // The former rows and totals go first, so they don't stand under the new segment while the
    // worker reads, or for good when the right is 0.
    rowsModel()->setRows({});
    totals_.clear();
    defaultFund_ = FundAcc::getDefId();
    const int level = right();
    if (level == 0)
        return;
    addButton()->setToolTip(textOf(segment_).addText);
    // User, business name, year and right are gathered before the worker starts and travel by
    // value.
    const FinanceLoad args{.right = level, .user = Login::getLoginUserName(), .business = Person::getName(-1), .year = G::year()};
    // The first function runs on the worker and captures no page, only segment, args and sort, so
    // it can't touch members or widgets. The second one puts the result into the page.
    loadOnWorker(
        [segment = segment_, args, sort = FinanceList::storedSort(segment_)] {
            FinanceRead read = FinanceQuery::load(segment, args);
            // Sorts with the texts that came with these rows; the page's cells_ still belong to
            // the former read at this point.
            FinanceList::sort(read.rows, segment, sort, *read.cells);
            return read;
        },
        [this](FinanceRead read) {
            // The texts first: the rows are drawn from them.
            cells_ = std::move(read.cells);
            rowsModel()->setRows(std::move(read.rows));
            showTotals();
        });
}

void ActivityFinancial::filter()
{
    // The groups and kinds apply again too.
    rowsModel()->setSearch(searchText());
    // Counted after the search is applied, because the totals cover only the rows still shown.
    showTotals();
}

void ActivityFinancial::showTotals()
{
    totals_ = FinanceList::totals(segment_, arrayToShow(), currency_);
    draw();
}

QList<QWidget*> ActivityFinancial::header()
{
    auto* head = new QWidget;
    head->setObjectName(QStringLiteral("financeHeader"));
    auto* column = new QVBoxLayout(head);
    column->setContentsMargins(12, 10, 12, 4);
    column->setSpacing(0);
    QList<MySegment> segments;
    // Each entry carries the number of its segment, which comes back on a tap: the second one
    // gives 1, and FinanceSegment(1) is the cheques.
    for (int i = 0; i < 4; ++i)
        segments.append({.text = textOf(FinanceSegment(i)).label, .value = i});
    auto* segmented = new MySegmented(segments, int(segment_), guarded([this](int value) { selectSegment(FinanceSegment(value)); }));
    segmented->setObjectName(QStringLiteral("financeSegments"));
    column->addWidget(segmented);
    column->addSpacing(8);
    // load() empties the text, so a header drawn during a read has no totals line.
    if (!totals_.isEmpty()) {
        auto* totals = new MyText(totals_, {.size = 14});
        totals->setObjectName(QStringLiteral("financeTotals"));
        column->addWidget(totals);
    }
    if (QWidget* chips = tags())
        column->addWidget(chips);
    if (segment_ == FinanceSegment::Cheques && !arrayToShow().isEmpty()) {
        column->addSpacing(4);
        column->addWidget(new MyBtn(guarded([this] { viewChequeSummury(); }), QStringLiteral("مشاهده مجموع"),
                                    {.icon = MyIcons::table_rows(Qt::black), .key = QStringLiteral("chequeSummary"), .type = 5}));
    }
    return {head};
}

// Builds the row of chips for the chosen cost groups or cheque kinds. It returns null where the
// segment has no filter or nothing is chosen, and header() then adds nothing.
QWidget* ActivityFinancial::tags()
{
    const bool costs = segment_ == FinanceSegment::Costs;
    if (segment_ != FinanceSegment::Costs && segment_ != FinanceSegment::Cheques)
        return nullptr;
    const QList<qint64>& chosen = costs ? groups_ : kinds_;
    if (chosen.isEmpty())
        return nullptr;
    const QStringList kinds = Cheque::chequeGroups();
    QList<QWidget*> items{new MyText(QStringLiteral("فیلترها: "), {.size = 13})};
    for (const qint64 value : chosen) {
        // Cheque kinds count from 1 but the list of names from 0: kind 2 takes its name from index
        // 1. value() gives an empty text for a kind outside the list, where an index would fail.
        const QString name = costs ? Cost_Group::getName(value) : kinds.value(value - 1);
        // The chip remembers the value and not its position, so it still removes the right choice
        // after others have gone.
        items.append(new MyTag(name, {.onCloseIconPressed = guarded([this, value] { removeChoice(value); }), .isSelected = true}));
    }
    QWidget* flow = MyWrap::row(items, {.spacing = 6});
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("financeTags"));
    box->setAttribute(Qt::WA_StyledBackground);
    // The id selector limits background and rounding to this box; a bare rule would pass on to the
    // chips inside.
    box->setStyleSheet(QStringLiteral("#financeTags { background: %1; border-radius: 10px; }").arg(MyColors::bg_gray().name()));
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(flow, 1);
    return box;
}

QWidget* ActivityFinancial::rowsView()
{
    if (right() == 0)
        return Access::noPermissionUiSmall();
    return ListPage::rowsView();
}

bool ActivityFinancial::isEmpty() const
{
    // Without the right the list has no rows because none were read. That doesn't count as empty,
    // since rowsView() has its own notice for it.
    return right() != 0 && arrayToShow().isEmpty();
}

QWidget* ActivityFinancial::buildRow(const FinanceRow& record)
{
    const FinanceLines lines = FinanceList::lines(*cells_, record, segment_, currency_, defaultFund_);
    // Both handlers hold a copy of the record, so a tap doesn't depend on the model's row, which a
    // new read replaces.
    FinanceRowViewOptions options{.title = lines.title,
                                  .subtitle = lines.subtitle,
                                  .onTap = guarded([this, record] { openRecord(record); }),
                                  .onMenu = guarded([this, record] { openMenu(record); })};
    switch (segment_) {
    case FinanceSegment::Costs:
        options.image = Img::imagePath(Cost::preImageName, record.id);
        options.fallback = MyIcons::attach_money(MyColors::hint());
        break;
    case FinanceSegment::Cheques:
        options.image = Img::imagePath(Cheque::preImageName, record.id);
        options.fallback = MyIcons::payment(MyColors::hint());
        // -1 is the business: a cheque it pays gets the paying colour, and any other payer gives
        // the receiving one.
        options.edge = record.payer == -1 ? MyColors::pay_color() : MyColors::recive_color();
        // A state other than these three sets neither icon nor tip.
        if (record.state == Cheque::PASSED) {
            options.stateIcon = MyIcons::check(MyColors::green(), 16);
            options.stateTip = QStringLiteral("پاس شده");
        } else if (record.state == Cheque::WAITING) {
            options.stateIcon = MyIcons::update(MyColors::gold(), 16);
            options.stateTip = QStringLiteral("در انتظار");
        } else if (record.state == Cheque::NOT_PASSED) {
            options.stateIcon = MyIcons::close(MyColors::red(), 16);
            options.stateTip = QStringLiteral("پاس نشده");
        }
        break;
    case FinanceSegment::Funds:
    case FinanceSegment::Accounts:
        options.image = Img::imagePath(FundAcc::preImageName, record.id);
        options.fallback = segment_ == FinanceSegment::Funds ? MyIcons::wallet(MyColors::hint()) : MyIcons::bank(MyColors::hint(), 24);
        break;
    }
    return new FinanceRowView(options);
}

void ActivityFinancial::openRecord(const FinanceRow& record)
{
    // A table with no registered view yields an empty function, which open() skips.
    open(MyNavi::knownPages().recordViews.value(tableOf(segment_)), record.id);
}

void ActivityFinancial::openMenu(const FinanceRow& record)
{
    // A change reaches this list through the tables it watches; a removal at once.
    if (const NaviPages::RecordMenu menu = MyNavi::knownPages().recordMenus.value(tableOf(segment_)))
        menu(record.id, {.context = this, .onRemoved = guarded([this] { refresh(); })});
}

void ActivityFinancial::openSideMenu()
{
    TabSideMenu::open(this, context_);
}

void ActivityFinancial::openSortDialog()
{
    // The key is fixed when the dialog opens and captured by each row, so the choice is stored for
    // the segment the dialog was opened on.
    const QString key = FinanceList::sortKey(segment_);
    // The empty default equals none of the values, so no row is highlighted until a sort has been
    // stored.
    const QString stored = Settings::getString(key, QString());
    QList<BottomSheetStruct> rows;
    for (const SortChoice& choice : sortsOf(segment_))
        rows.append({.title = choice.title,
                     .icon = MyIcons::sort(MyColors::text_black(), 24),
                     .onTap = guarded([this, key, value = choice.value] {
                         // Stored before the refresh, because load() takes the order from
                         // FinanceList::storedSort().
                         Settings::setString(key, value);
                         closeTopDialog();
                         refresh();
                     }),
                     .highlight = choice.value == stored});
    MyPopup::listAlert(rows, {.title = QStringLiteral("مرتب سازی"), .title_icon = MyIcons::sort(MyColors::text_always_white(), 24)});
}

void ActivityFinancial::openFilter()
{
    const bool costs = segment_ == FinanceSegment::Costs;
    if (!costs && segment_ != FinanceSegment::Cheques)
        return;
    // The present choice is passed along as selected, and the answer replaces it whole, so an
    // empty answer clears the filter. costs is captured at opening, so the answer lands in the
    // list it was asked for.
    Common::openActivity(MyNavi::knownPages().select({.kind = costs ? Cost_Group::TABLE : QStringLiteral("cheque_groups"), .is_multi_select = true, .onPicked = guarded([this, costs](const QList<qint64>& chosen) {
                               (costs ? groups_ : kinds_) = chosen;
                               filter();
                           }), .selected_ids = costs ? groups_ : kinds_}));
}

void ActivityFinancial::removeChoice(qint64 value)
{
    (segment_ == FinanceSegment::Costs ? groups_ : kinds_).removeAll(value);
    // Widening the filter needs no new read: load() doesn't limit the rows by groups or kinds,
    // which are applied only by the keep function.
    filter();
}

void ActivityFinancial::addRecord()
{
    switch (segment_) {
    case FinanceSegment::Costs:
        // Id 0 asks the entry page for a new record; funds and accounts below do the same.
        open(MyNavi::knownPages().addOrEditCost, 0);
        break;
    case FinanceSegment::Cheques: {
        // Makes the tap handler of one cheque direction. The inner function holds its own copy of
        // args, since it runs long after this call has returned. A receiver of -1 opens a cheque
        // the business receives, a payer of -1 one it pays.
        const auto cheque = [](const ChequePageArgs& args) {
            return [args] {
                closeTopDialog();
                if (const auto& page = MyNavi::knownPages().addOrEditCheque)
                    Common::openActivity(page(args));
            };
        };
        MyPopup::listAlert({{.title = QStringLiteral("چک دریافتی"),
                             .icon = MyIcons::payment(MyColors::recive_color()),
                             .onTap = cheque({.receiver_id = -1}),
                             .edgeColor = MyColors::recive_color()},
                            {.title = QStringLiteral("چک پرداختی"),
                             .icon = MyIcons::payment(MyColors::pay_color()),
                             .onTap = cheque({.payer_id = -1}),
                             .edgeColor = MyColors::pay_color()}},
                           {.title = QStringLiteral("چک جدید"), .title_icon = MyIcons::payment(MyColors::text_always_white())});
        break;
    }
    case FinanceSegment::Funds:
        open(MyNavi::knownPages().addOrEditFund, 0);
        break;
    case FinanceSegment::Accounts:
        open(MyNavi::knownPages().addOrEditAcc, 0);
        break;
    }
}

void ActivityFinancial::viewChequeSummury()
{
    // Sums up the rows shown, so the search and the chosen kinds narrow the summary as well.
    ChequeSummaryPopup::show(FinanceList::summary(arrayToShow()), currency_);
}
