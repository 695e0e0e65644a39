#include "pages/pickers/ActivitySelect.h"

#include <QTimer>

#include <algorithm>

#include "core/Common.h"
#include "core/FarsiUtils.h"
#include "core/SearchEngin.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/Access.h"
#include "data/product/SKU.h"
#include "data/utils/Img.h"
#include "kit/MyAppBar.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/TintedIcon.h"
#include "kit/list/MemoryListModel.h"
#include "kit/list/MyList.h"
#include "pages/pickers/PickTile.h"
#include "pages/pickers/PickerParts.h"
#include "pages/pickers/SalesPanel.h"

namespace {

// The sorts of the dialog "ترتیب": the row text and the stored value.
struct SortChoice {
    QString text;
    QString value;
};

QList<SortChoice> sortChoices(bool persons)
{
    QList<SortChoice> choices{{QStringLiteral("به ترتیب ثبت - قدیمیترین"), QStringLiteral("2")},
                              {QStringLiteral("به ترتیب ثبت - جدیدترین"), QStringLiteral("3")},
                              {QStringLiteral("به ترتیب حروف الفبا"), QStringLiteral("1")}};
    if (persons)
        choices.append({QStringLiteral("بیشترین مانده حساب"), QStringLiteral("4")});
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

} // namespace

const QList<SelectStruct>& ActivitySelect::shownRows() const
{
    describeAll(shown_);
    return shown_;
}

ActivitySelect::ActivitySelect(Callback callback, const QString& kind, const SelectOptions& options, QWidget* parent)
    : Activity(parent)
    , callback_(std::move(callback))
    , key_(kind)
    , kind_(SelectKind::of(kind, options.product_id))
    , multi_(options.is_multi_select)
    , selected_(options.selected_ids ? options.selected_ids : std::make_shared<QList<qint64>>())
    , context_{.userName = Login::getLoginUserName(),
               .hideIds = QSet<qint64>(options.hide_ids.begin(), options.hide_ids.end()),
               .productId = options.product_id}
    , sortName_(sortPreference(kind))
{
    MyColors::setBackground(this, MyColors::bg_light());
    bar_ = keep(buildBar());
    if (key_ == u"sells")
        panel_ = keep(new SalesPanel({.onPeriod = [this] { refresh(); }, .onStatus = [this] { filter(); }}));
    model_ = new MemoryListModel(this);
    list_ = keep(new MyList(model_, [this](QWidget*, int index) { return buildRow(index); }));
    if (multi_) {
        confirm_ = new MyBtn([this] { confirm(); }, QString(),
                             {.icon = MyIcons::add_box(MyColors::color_primary_dark()), .key = QStringLiteral("selectConfirm"), .type = 3},
                             this);
        PickerParts::floatAtBottom(confirm_);
    }
    // Records added or edited from the page come in with the commit.
    if (!kind_.table.isEmpty())
        watch({kind_.table});
    refresh();
}

QString ActivitySelect::sortPreference(const QString& kind)
{
    return kind + QStringLiteral("_activity_select_list_sort");
}

void ActivitySelect::load()
{
    context_.days = panel_ != nullptr ? panel_->days() : std::nullopt;
    const SelectRows rows = kind_.load != nullptr ? kind_.load(context_) : SelectRows(QList<SelectStruct>{});
    refused_ = !rows.has_value();
    all_ = rows.value_or(QList<SelectStruct>{});
    sortRows();
    applyFilter();
}

MyAppBar* ActivitySelect::buildBar()
{
    const QColor white = MyColors::text_always_white();
    QList<QAbstractButton*> buttons{PickerParts::barButton(MyIcons::sort(white, 24), QStringLiteral("ترتیب"),
                                                           QStringLiteral("selectSort"), [this] { openSortDialog(); })};
    if (kind_.hasAddNew())
        buttons.append(PickerParts::barButton(QIcon(TintedIcon::pixmap(kind_.addIcon, white, 24)), kind_.addText,
                                              QStringLiteral("selectAdd"), [this] { openAddNew(); }));
    return new MyAppBar({.btns = buttons,
                         .edtControl = &search_,
                         .hintText = QStringLiteral("جستجو"),
                         .mChange = [this] { filter(); },
                         .title = kind_.title});
}

QWidget* ActivitySelect::frame()
{
    placeholder_ = shown_.isEmpty() ? buildPlaceholder() : nullptr;
    placeConfirm();
    return PickerParts::drawing({bar_, panel_}, shown_.isEmpty() ? placeholder_.data() : list_);
}

QWidget* ActivitySelect::buildPlaceholder()
{
    if (refused_)
        return Access::noPermissionUiSmall();
    QWidget* add = nullptr;
    if (kind_.hasAddNew())
        add = new MyBtn([this] { openAddNew(); }, kind_.addText,
                        {.icon = kind_.addIcon, .key = QStringLiteral("selectEmptyAdd"), .type = 2});
    return Common::emptyUi({.extraWidget = add});
}

void ActivitySelect::sortRows()
{
    const QString sort = MyPreferences::getString(sortName_);
    if (sort == u"1") {
        describeAll(all_);
        std::stable_sort(all_.begin(), all_.end(), [](const SelectStruct& a, const SelectStruct& b) {
            return FarsiUtils::comparePersianSmart(a.name, b.name) < 0;
        });
    } else if (sort == u"3") {
        std::reverse(all_.begin(), all_.end());
    } else if (sort == u"4") {
        std::stable_sort(all_.begin(), all_.end(),
                         [](const SelectStruct& a, const SelectStruct& b) { return a.balance > b.balance; });
    }
}

void ActivitySelect::openSortDialog()
{
    const QString stored = MyPreferences::getString(sortName_);
    QList<BottomSheetStruct> rows;
    for (const SortChoice& choice : sortChoices(key_ == u"person")) {
        rows.append({.title = choice.text,
                     .icon = MyIcons::sort(Qt::black, 24),
                     .onTap = [this, value = choice.value] {
                         if (MyNavi* navi = MyNavi::navi())
                             navi->pop();
                         MyPreferences::setString(sortName_, value);
                         refresh();
                     },
                     .highlight = choice.value == stored});
    }
    MyPopup::listAlert(rows, {.title = QStringLiteral("ترتیب"), .title_icon = MyIcons::sort(Qt::black, 24)});
}

void ActivitySelect::filter()
{
    applyFilter();
    draw();
}

void ActivitySelect::applyFilter()
{
    shown_.clear();
    if (search_.isEmpty()) {
        shown_ = all_;
    } else {
        describeAll(all_);
        for (SelectStruct& row : all_) {
            row.score = SearchEngin::scoreItem(row.name, search_);
            if (row.score > 0)
                shown_.append(row);
        }
        std::stable_sort(shown_.begin(), shown_.end(),
                         [](const SelectStruct& a, const SelectStruct& b) { return a.score > b.score; });
    }
    if (panel_ != nullptr)
        shown_.removeIf([this](const SelectStruct& row) { return !panel_->passes(row.send_status); });
    model_->reset(int(shown_.size()));
}

QWidget* ActivitySelect::buildRow(int index)
{
    if (index < 0 || index >= shown_.size())
        return nullptr;
    SelectStruct& row = shown_[index];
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
        tile.button = new MyIconButtonSmall([make = row.editPage] { Common::openActivity(make()); },
                                            MyIcons::edit(MyColors::color_primary()));
        tile.button->setObjectName(QStringLiteral("selectEdit"));
    }
    if (multi_) {
        tile.checked = chosen;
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
    if (!selected_->removeOne(id))
        selected_->append(id);
    model_->refresh();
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
    auto saved = std::make_shared<std::optional<qint64>>();
    QWidget* form = kind_.addPage([saved](qint64 id) { *saved = id; });
    if (!kind_.addEndsChoice || multi_) {
        Common::openActivity(form);
        return;
    }
    Common::openActivity(form, guarded([this, saved] {
        if (finished_ || !saved->has_value())
            return;
        // After the stack has finished closing the add page.
        QTimer::singleShot(0, this, [this, id = **saved] { finish({id}); });
    }));
}

QString ActivitySelect::confirmText() const
{
    return QStringLiteral("اعمال موارد انتخابی") + QStringLiteral(" (")
         + Common::enToFa(QString::number(selected_->size())) + QStringLiteral(" مورد)");
}

void ActivitySelect::placeConfirm()
{
    if (confirm_ == nullptr)
        return;
    confirm_->setCaption(confirmText());
    PickerParts::placeAtBottom(confirm_);
}
