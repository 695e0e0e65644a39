/*
 * Shows the records of one kind as tiles and hands the chosen identifiers to the opener's
 * callback. What differs between kinds (reading, icon, add form) comes from a SelectKind; load
 * passes the rows it reads to the base class's rows model, and buildRow turns each shown row into
 * a tile. A tap either ends a single choice through finish or changes the shared list selected_
 * through toggle, until confirm ends the multiple choice. Row texts are made late by describe, so
 * code that reads a row's name must call it first. The flag finished_ lets only the first ending
 * through.
 */
#include "pages/pickers/ActivitySelect.h"

#include <QTimer>

#include "core/Common.h"
#include "core/FarsiUtils.h"
#include "core/SearchEngin.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/Access.h"
#include "data/product/SKU.h"
#include "data/utils/Img.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/TintedIcon.h"
#include "pages/pickers/PickTile.h"
#include "pages/pickers/PickerParts.h"
#include "pages/pickers/SalesPanel.h"

namespace {

// The sorts of the dialog "ترتیب"; the code is the stored value.
QList<ListSort> sortChoices(bool persons)
{
    // These codes go into the preferences, so renumbering one would change the meaning of a sort
    // already stored on a device.
    QList<ListSort> choices{{QStringLiteral("به ترتیب ثبت - قدیمیترین"), 2},
                            {QStringLiteral("به ترتیب ثبت - جدیدترین"), 3},
                            {QStringLiteral("به ترتیب حروف الفبا"), 1}};
    if (persons)
        choices.append({QStringLiteral("بیشترین مانده حساب"), 4});
    return choices;
}

// The stripe of a sale by its send status; none for any other status.
std::optional<QColor> statusStripe(qint64 status)
{
    switch (status) {
    case 0:
        return MyColors::buy_color();
    case 3:
        return MyColors::sell_color();
    case 7:
        return MyColors::recive_color();
    default:
        return std::nullopt;
    }
}

// The names a search or the alphabetical sort reads, with the other texts.
void describeAll(QList<SelectStruct>& rows)
{
    for (SelectStruct& row : rows)
        row.describe();
}

// The values must match the codes in sortChoices. Code 2, oldest first, needs no constant, as it
// has no entry among the sorts in parts.
constexpr int kByName = 1;
constexpr int kNewest = 3;
constexpr int kByBalance = 4;

} // namespace

const QList<SelectStruct>& ActivitySelect::shownRows() const
{
    // Unless the sort is alphabetical, load leaves the texts unmade. They are filled in here
    // inside the model's own rows, and the caller gets a reference to that list, not a copy.
    describeAll(rowsModel()->shown());
    return rowsModel()->shown();
}

// Delegating gets the SelectKind resolved before the base class is built, since pageOptions needs
// its title, table and add button at that moment.
ActivitySelect::ActivitySelect(Callback callback, const QString& kind, const SelectOptions& options, QWidget* parent)
    : ActivitySelect(std::move(callback), kind, SelectKind::of(kind, options.product_id), options, parent)
{
}

// The base class is built first, so pageOptions reads the parameter kind before kind_ takes it
// over by move. The helpers are given this only to capture it for later calls.
ActivitySelect::ActivitySelect(Callback callback, const QString& key, SelectKind kind, const SelectOptions& options,
                               QWidget* parent)
    : RowsPage(parts(key, this), pageOptions(kind, this), parent)
    , callback_(std::move(callback))
    , key_(key)
    , kind_(std::move(kind))
    , multi_(options.is_multi_select)
    , selected_(options.selected_ids ? options.selected_ids : std::make_shared<QList<qint64>>())
    , context_{.userName = Login::getLoginUserName(),
               .hideIds = QSet<qint64>(options.hide_ids.begin(), options.hide_ids.end()),
               .productId = options.product_id}
    , sortName_(sortPreference(key))
{
    // The panel has to exist before refresh below, because load asks it for the days and the keep
    // test in parts calls it without a null check. A new period leads to a fresh read, a new
    // status only to filtering the rows at hand.
    if (key_ == u"sells")
        panel_ = keep(new SalesPanel({.onPeriod = [this] { refresh(); }, .onStatus = [this] { filter(); }}));
    if (multi_) {
        confirm_ = new MyBtn([this] { confirm(); }, QString(),
                             {.icon = MyIcons::add_box(MyColors::color_primary_dark()), .key = QStringLiteral("selectConfirm"), .type = 3},
                             this);
        PickerParts::floatAtBottom(confirm_);
    }
    refresh();
}

// Static because it runs while the base class is still under construction: no member of the page
// may be read here, only kind. The page pointer is used later, by the clicks.
ListPageOptions ActivitySelect::pageOptions(const SelectKind& kind, ActivitySelect* page)
{
    QAbstractButton* sort = sortButton([page] { page->openSortDialog(); });
    sort->setObjectName(QStringLiteral("selectSort"));
    sort->setToolTip(QStringLiteral("ترتیب"));
    QList<QAbstractButton*> buttons{sort};
    if (kind.hasAddNew())
        buttons.append(PickerParts::barButton(QIcon(TintedIcon::pixmap(kind.addIcon, MyColors::text_always_white(), 24)),
                                              kind.addText, QStringLiteral("selectAdd"), [page] { page->openAddNew(); }));
    return {.bar = {.btns = buttons, .hintText = QStringLiteral("جستجو"), .title = kind.title},
            // Records added or edited from the page come in with the commit.
            .watched = kind.table.isEmpty() ? QStringList{} : QStringList{kind.table}};
}

RowsModel<SelectStruct>::Parts ActivitySelect::parts(const QString& key, ActivitySelect* page)
{
    // The name is empty of meaning until describe has run, which is why load describes the rows
    // before this comparison can be used.
    const auto byName = [](const SelectStruct& a, const SelectStruct& b) {
        return FarsiUtils::comparePersianSmart(a.name, b.name) < 0;
    };
    const auto byBalance = [](const SelectStruct& a, const SelectStruct& b) { return a.balance > b.balance; };
    // Scoring describes the row first, as it reads the name. The newest-first entry has no
    // comparison, only the reverse flag, so it depends on the order in which the kind reads its
    // rows. By balance, 500 comes before 200.
    RowsModel<SelectStruct>::Parts parts{
        .score = [](const SearchEngin::Query& query, SelectStruct& row) {
            row.describe();
            return query.score(row.name);
        },
        .sorts = {{kByName, {.before = byName}}, {kNewest, {.reverse = true}}, {kByBalance, {.before = byBalance}}}};
    // The sales alone are narrowed by their send status.
    if (key == u"sells")
        parts.keep = [page](const SelectStruct& row) { return page->panel_->passes(row.send_status); };
    return parts;
}

QString ActivitySelect::sortPreference(const QString& kind)
{
    // Kind "person" gives "person_activity_select_list_sort". A change to the suffix would orphan
    // the sorts already stored.
    return kind + QStringLiteral("_activity_select_list_sort");
}

void ActivitySelect::load()
{
    context_.days = panel_ != nullptr ? panel_->days() : std::nullopt;
    // A kind without a loader counts as an empty list, not as a refusal. Only a result without a
    // value sets refused_, which emptyView later turns into the no-permission view.
    const SelectRows read = kind_.load != nullptr ? kind_.load(context_) : SelectRows(QList<SelectStruct>{});
    refused_ = !read.has_value();
    QList<SelectStruct> loaded = read.value_or(QList<SelectStruct>{});
    // An empty or non-numeric preference becomes 0, which is none of the codes 1 to 4.
    const int sort = MyPreferences::getString(sortName_).toInt();
    if (sort == kByName)
        describeAll(loaded);
    rowsModel()->setSort(sort);
    rowsModel()->setRows(std::move(loaded));
}

QWidget* ActivitySelect::frame()
{
    // Cleared before the base class draws, so the pointer does not keep naming the view of an
    // earlier drawing; emptyView sets it again when it is called.
    placeholder_ = nullptr;
    QWidget* drawing = RowsPage::frame();
    placeConfirm();
    return drawing;
}

QList<QWidget*> ActivitySelect::header()
{
    if (panel_ == nullptr)
        return {};
    return {panel_};
}

QWidget* ActivitySelect::emptyView()
{
    // Tested first, because a refused read also leaves the list empty and would otherwise look
    // like a kind without records.
    if (refused_)
        return placeholder_ = Access::noPermissionUiSmall();
    QWidget* add = nullptr;
    if (kind_.hasAddNew())
        add = new MyBtn([this] { openAddNew(); }, kind_.addText,
                        {.icon = kind_.addIcon, .key = QStringLiteral("selectEmptyAdd"), .type = 2});
    return placeholder_ = Common::emptyUi({.extraWidget = add});
}

void ActivitySelect::openSortDialog()
{
    const QString stored = MyPreferences::getString(sortName_);
    // With nothing stored, -1 matches none of the codes, so no choice is marked as current.
    sortDialog(sortChoices(key_ == u"person"), stored.isEmpty() ? -1 : stored.toInt(), guarded([this](int code) {
                   if (MyNavi* navi = MyNavi::navi())
                       navi->pop();
                   // Stored before the refresh, since load takes the sort from the preference and
                   // not from an argument.
                   MyPreferences::setString(sortName_, QString::number(code));
                   refresh();
               }),
               QStringLiteral("ترتیب"));
}

void ActivitySelect::filter()
{
    rowsModel()->refilter();
    draw();
}

QWidget* ActivitySelect::buildRow(const SelectStruct& shown)
{
    // The texts of a long kind are made for the rows in view only.
    SelectStruct row = shown;
    row.describe();
    const qint64 id = row.id;
    const bool chosen = selected_->contains(id);
    PickTileOptions tile{.imagePath = Img::imagePath(kind_.imagePrefix, id),
                         .icon = kind_.icon,
                         .title = row.name,
                         .details = row.details,
                         // A person group's first line is its emoji, drawn large.
                         .detailsSize = key_ == u"person_group" ? 25.0 : 10.0,
                         .details2 = row.details2,
                         .highlight = chosen,
                         .onTap = [this, id] { tap(id); }};
    if (key_ == u"sku")
        tile.aboveTitle = SKU::getAttributesAsWidget(id);
    if (row.editPage) {
        // The page maker is copied into the lambda, because row is a local that is gone by the
        // time of the click.
        tile.button = new MyIconButtonSmall([make = row.editPage] { Common::openActivity(make()); },
                                            MyIcons::edit(MyColors::color_primary()));
        tile.button->setObjectName(QStringLiteral("selectEdit"));
    }
    if (multi_) {
        tile.checked = chosen;
        // The tick's new state is ignored: toggle decides by what selected_ holds, so the list
        // stays the one source of truth.
        tile.onChecked = [this, id](bool) { toggle(id); };
    }
    if (panel_ != nullptr)
        tile.stripe = statusStripe(row.send_status);
    return new PickTile(tile);
}

void ActivitySelect::tap(qint64 id)
{
    if (multi_)
        toggle(id);
    else
        finish({id});
}

void ActivitySelect::toggle(qint64 id)
{
    // removeOne returns false when the identifier is absent, and only then is it added. From [4,
    // 7], toggling 4 gives [7] and toggling it again gives [7, 4], so the order is that of the
    // latest ticks.
    if (!selected_->removeOne(id))
        selected_->append(id);
    rowsModel()->refresh();
    placeConfirm();
}

void ActivitySelect::confirm()
{
    if (selected_->isEmpty()) {
        Common::showSnackBar(QStringLiteral("موردی انتخاب نشده است."), MyIcons::check_box_blank(MyColors::text_always_white()));
        return;
    }
    finish(*selected_);
}

void ActivitySelect::finish(const QList<qint64>& choice)
{
    // A second tap, or the delayed finish after an added record, must not call the callback again.
    if (finished_)
        return;
    finished_ = true;
    // The page closes first: the opener redraws under the callback's changes.
    const Callback callback = callback_;
    if (MyNavi* navi = MyNavi::navi())
        navi->closePage(this);
    if (callback)
        callback(choice);
}

void ActivitySelect::openAddNew()
{
    if (!kind_.addPage)
        return;
    // Shared by two lambdas: the form's callback writes the new identifier, and the one run on
    // closing reads it. It stays empty if the user leaves the form without saving.
    auto saved = std::make_shared<std::optional<qint64>>();
    QWidget* form = kind_.addPage([saved](qint64 id) { *saved = id; });
    if (!kind_.addEndsChoice || multi_) {
        Common::openActivity(form);
        return;
    }
    // The timer has the page as its context object, so Qt drops the pending call if the page is
    // destroyed first.
    Common::openActivity(form, guarded([this, saved] {
        if (finished_ || !saved->has_value())
            return;
        // After the stack has finished closing the add page.
        QTimer::singleShot(0, this, [this, id = **saved] { finish({id}); });
    }));
}

QString ActivitySelect::confirmText() const
{
    // With three identifiers selected the caption ends in "(۳ مورد)".
    return QStringLiteral("اعمال موارد انتخابی") + QStringLiteral(" (")
         + Common::enToFa(QString::number(selected_->size())) + QStringLiteral(" مورد)");
}

void ActivitySelect::placeConfirm()
{
    // There is no button in single choice, yet frame calls this in both modes.
    if (confirm_ == nullptr)
        return;
    confirm_->setCaption(confirmText());
    PickerParts::placeAtBottom(confirm_);
}
