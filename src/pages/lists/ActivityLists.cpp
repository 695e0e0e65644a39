/*
 * Lists the documents of one kind and narrows them by period, search text and, for sales, send
 * status. A period change settles period_ and then refreshes, which reads the rows again, while
 * filter() only searches and redraws the rows already held. The model's scoring and status filter
 * refer to texts_ and statuses_ directly, so these members must change before the model is asked
 * to work. Access, kind and period are copied for each read, which keeps the worker off the page's
 * own state.
 */
#include "pages/lists/ActivityLists.h"

#include "core/Common.h"
#include "core/Test.h"
#include "core/login/Login.h"
#include "data/Access.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/invoice/BackBuySell.h"
#include "data/invoice/Buy_Sell.h"
#include "data/utils/Img.h"
#include "kit/MyCheckBox.h"
#include "kit/MyColors.h"
#include "kit/MyDateView.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyWrap.h"
#include "kit/PeriodHeader.h"
#include "pages/lists/DocumentListRow.h"

namespace {

// Each keystroke restarts the pause: letters typed 100 ms apart give one search, 250 ms after the
// last of them.
constexpr int kSearchPauseMs = 250;

// What is neither a sale, a buy nor a payment gets the last icon, so both kinds of returns share
// it.
QIcon kindIcon(const DocumentKind& kind)
{
    const QColor color = MyColors::text_black();
    if (kind.kind == QStringLiteral("sells"))
        return MyIcons::shopping_cart_checkout(color);
    if (kind.kind == QStringLiteral("buyes"))
        return MyIcons::add_shopping_cart(color);
    if (kind.isPayment())
        return MyIcons::payment(color);
    return MyIcons::published_with_changes(color);
}

// The send status's colour, that of its box; none for any other status.
std::optional<QColor> statusColor(int status)
{
    switch (status) {
    case 0: return MyColors::buy_color();
    case 3: return MyColors::sell_color();
    case 7: return MyColors::recive_color();
    default: return std::nullopt;
    }
}

} // namespace

// An unknown kind falls back to the first one. kinds() must not be empty, since value_or() has its
// argument evaluated even when the kind is found.
ActivityLists::ActivityLists(const QString& kind, QWidget* parent)
    : ActivityLists(DocumentList::kind(kind).value_or(DocumentList::kinds().first()), parent)
{
}

// The base is built before the members, so parts() and the search handler may only refer to
// texts_, statuses_ and searchPause_ here, not read them. The table name comes from the parameter
// for the same reason: kind_ does not exist yet.
ActivityLists::ActivityLists(const DocumentKind& kind, QWidget* parent)
    : RowsPage(parts(texts_, statuses_),
               {.bar = {.hintText = kind.hint, .mChange = [this] { searchPause_.start(); }, .title = kind.title, .type = 0},
                // A remaining amount follows the invoice's cheques; a title its party's name.
                .watched = {kind.table, QStringLiteral("cheque"), QStringLiteral("person")},
                .pullToSync = true},
               parent)
    , kind_(kind)
    , currency_(G::currency())
{
    searchPause_.setSingleShot(true);
    searchPause_.setInterval(kSearchPauseMs);
    connect(&searchPause_, &QTimer::timeout, this, &ActivityLists::filter);
    // Comes last because load() needs kind_, currency_ and the timer in place.
    refresh();
}

RowsModel<DocumentRow>::Parts ActivityLists::parts(const DocumentTexts& texts, const DocumentList::StatusFilter& statuses)
{
    // Both captures are references, so the page's later texts and ticked boxes take effect without
    // new parts. The two objects must outlive the model that uses these functions.
    return {.id = &DocumentRow::id,
            .score = [&texts](const SearchEngin::Query& query, DocumentRow& row) { return texts.score(query, row); },
            .keep = [&statuses](const DocumentRow& row) { return statuses.keeps(row.sendStatus); }};
}

bool ActivityLists::denied() const
{
    return Access::getValue(kind_.accessKey) == 0;
}

void ActivityLists::load()
{
    // The reading function captures copies and no page pointer, as it runs on a worker while the
    // user may already be choosing another period. Only the second function, which takes the
    // result, touches the page.
    loadUnderWait(
        [kind = kind_, access = Access::getValue(kind_.accessKey), user = Login::getLoginUserName(), period = period_,
         currency = currency_] { return DocumentList::load(kind, access, user, period, currency); },
        [this](DocumentLoad read) {
            // The model searches with the text of the last pause; a pause still running ends now.
            texts_ = std::move(read.texts);
            // The new texts are put in place before the new rows because scoring looks a row up in
            // texts_; the other order would match new rows against old texts.
            rowsModel()->setRows(std::move(read.rows));
            // Either branch draws just once, as filter() ends in a draw of its own.
            if (searchPause_.isActive())
                filter();
            else
                draw();
        });
}

void ActivityLists::filter()
{
    // filter() also runs straight from a status box or after a read; stopping the timer keeps a
    // waiting pause from repeating the same search.
    searchPause_.stop();
    // The status boxes are read by the model's filter at each showing.
    rowsModel()->setSearch(searchText());
    draw();
}

void ActivityLists::choosePeriod(int option)
{
    // The option has to be stored first, since calculate_time() works out the bounds from it.
    period_.option = option;
    calculate_time();
    refresh();
}

void ActivityLists::calculate_time()
{
    if (period_.option != 4) {
        period_ = Period::of(period_.option);
        return;
    }
    // Earlier bounds are dropped before the fields are read, so when typed() gives no period, the
    // range is left without bounds instead of keeping old ones.
    period_ = Period{.option = 4};
    // The fields are made when the range first shows: until then no bound is set.
    if (from_ == nullptr || to_ == nullptr)
        return;
    if (const std::optional<Period> typed = PeriodHeader::typed(from_->text(), to_->text()))
        period_ = *typed;
}

QList<QWidget*> ActivityLists::header()
{
    PeriodHeaderOptions options{.key = QStringLiteral("listsPeriod"), .labelKey = QStringLiteral("listsPeriodText")};
    if (period_.option == 4) {
        // The two fields are made once and used again by later headers, so the typed dates survive
        // a redraw.
        if (from_ == nullptr) {
            from_ = keep(new MyDateView(QString(), QStringLiteral("از تاریخ"), {.margin = 0, .onlyDate = true}));
            to_ = keep(new MyDateView(QString(), QStringLiteral("تا تاریخ"), {.margin = 0, .onlyDate = true}));
        }
        // Typing a date reloads nothing by itself; the range is read when this button is pressed.
        auto* apply = new MyIconButtonSmall(guarded([this] {
            calculate_time();
            refresh();
        }));
        apply->setObjectName(QStringLiteral("listsRange"));
        apply->setIcon(MyIcons::arrow_left(MyColors::text_black()));
        options.from = from_;
        options.to = to_;
        options.rangeEnd = apply;
    }
    // These two options spell out their bounds as text, while option 4 shows them in its fields.
    if (period_.option == 2 || period_.option == 3)
        options.label = period_.fromText + QStringLiteral(" تا ") + period_.toText;
    if (kind_.isSale())
        options.below = {statusBoxes()};
    return {PeriodHeader::make(period_.option, guarded([this](int option) { choosePeriod(option); }), options)};
}

QWidget* ActivityLists::statusBoxes()
{
    struct Box {
        QString title;
        // A pointer to member lets one loop both read and set the flag that belongs to each box.
        bool DocumentList::StatusFilter::* flag;
        QColor color;
    };
    const Box boxes[] = {{QStringLiteral("ارسال نشده"), &DocumentList::StatusFilter::notSent, MyColors::buy_color()},
                         {QStringLiteral("آماده سازی"), &DocumentList::StatusFilter::preparing, MyColors::sell_color()},
                         {QStringLiteral("ارسال شده"), &DocumentList::StatusFilter::sent, MyColors::recive_color()}};
    QList<QWidget*> items;
    for (const Box& box : boxes) {
        // The flag is captured by value because the boxes array is gone by the time the user
        // clicks.
        items.append(new MyCheckBox(statuses_.*box.flag, guarded([this, flag = box.flag](bool value) {
                                        statuses_.*flag = value;
                                        // A click needs no typing pause, so the list is narrowed
                                        // at once.
                                        filter();
                                    }),
                                    {.title = box.title, .color = box.color}));
    }
    return Common::centred(MyWrap::row(items, {.spacing = 8}));
}

QWidget* ActivityLists::buildRow(const DocumentRow& row)
{
    // The handlers hold their own copy of the row, since a later read replaces the model's rows.
    // The picture name is the table, an underscore and the id.
    DocumentListRowOptions options{.picture = Img::imagePath(kind_.table + u'_', row.id),
                                   .icon = kindIcon(kind_),
                                   .title = texts_.title(row),
                                   .dateTime = DocumentTexts::dateTime(row),
                                   .onTap = guarded([this, row] { openRow(row); }),
                                   .onMenu = guarded([this, row] { openMenu(row); })};
    if (kind_.isSale())
        options.strip = statusColor(row.sendStatus);
    if (kind_.isInvoice()) {
        // The sign of the remainder picks the line: 0 is settled, 250 shows as 250 still owed in
        // red, and -250 is negated to show a credit of 250.
        if (row.remain == 0) {
            options.settlement = Test::green(QStringLiteral("تسویه شده"));
            options.settlementIcon = MyIcons::check(MyColors::green());
        } else if (row.remain > 0) {
            options.settlement = Test::red(QStringLiteral("مانده: ") + Formater::formater(row.remain) + u' ' + currency_);
            options.settlementIcon = MyIcons::mande_hesab(MyColors::red());
        } else {
            options.settlement = QStringLiteral("طلب: ") + Formater::formater(-row.remain);
            options.settlementIcon = MyIcons::mande_hesab(MyColors::text_black());
        }
    }
    auto* tile = new DocumentListRow(options);
    tile->setObjectName(QStringLiteral("document_%1").arg(row.id));
    return tile;
}

// A change made from the document's page or menu commits to the watched tables, which
// reads the list again: no callback is handed over.
void ActivityLists::openRow(const DocumentRow& row)
{
    // A table with no registered view gives an empty function, and the tap then does nothing.
    if (const NaviPages::RecordView make = MyNavi::knownPages().recordViews.value(kind_.table))
        Common::openActivity(make(row.id));
}

void ActivityLists::openMenu(const DocumentRow& row)
{
    // Invoices share one menu and returns another, whatever their direction; payments use the menu
    // of their own table and also pass the party's id.
    if (kind_.isInvoice()) {
        if (const NaviPages::RecordMenu menu = MyNavi::knownPages().recordMenus.value(QStringLiteral("buy_sell")))
            menu(row.id, {.context = this});
    } else if (!kind_.isPayment()) {
        if (const NaviPages::RecordMenu menu = MyNavi::knownPages().recordMenus.value(QStringLiteral("back_buy_sell")))
            menu(row.id, {.context = this});
    } else if (const NaviPages::RecordMenu menu = MyNavi::knownPages().recordMenus.value(kind_.table))
        menu(row.id, {.context = this, .personId = row.partyId});
}
