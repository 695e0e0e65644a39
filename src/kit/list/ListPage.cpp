/*
 * Builds a page around a list model: a bar on top, optional header parts, the rows, an optional
 * side panel and footer, and an add button floating over them. The constructor takes the model and
 * makes the bar and the add button; frame() then puts the content together, choosing between rows,
 * the empty view and a blank by the state of the model and of the loading. The add button stands
 * outside the layouts, so frame() and resizeEvent() both end in placeAddButton().
 */
#include "kit/list/ListPage.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/Common.h"
#include "kit/BareColumn.h"
#include "kit/BottomSheetStruct.h"
#include "kit/CircularButton.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyIcons.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"
#include "kit/list/PullToSync.h"

namespace {

// The page's own bar: a search bar searches the text the template keeps.
MyAppBarOptions barOf(MyAppBarOptions bar, QString* search)
{
    // The bar is given the address of the page's own search text, so that string must live as long
    // as the bar uses it.
    if (bar.mChange)
        bar.edtControl = search;
    return bar;
}

} // namespace

ListPage::ListPage(QAbstractItemModel* model, MyList::ItemBuilder row, ListPageOptions options, QWidget* parent)
    : Activity(parent)
    , bar_(keep(new MyAppBar(barOf(options.bar, &search_))))
    , model_(model)
    , row_(std::move(row))
    , pullToSync_(options.pullToSync)
    , pullToReload_(options.pullToReload)
    , emptyTitle_(options.emptyTitle.isEmpty() ? EmptyUiOptions{}.title : options.emptyTitle)
{
    // The page takes ownership: the model is deleted with it and must not be owned elsewhere.
    model_->setParent(this);
    MyColors::setBackground(this, MyColors::bg_light());
    // One kind of button at most is made. Without addRound and with an empty addText, add_ stays
    // null and placeAddButton() has nothing to do.
    if (options.addRound) {
        const QIcon icon = options.addIcon.isNull() ? MyIcons::add(MyColors::text_always_white()) : options.addIcon;
        add_ = new CircularButton(icon, options.addText, std::move(options.onAdd), this);
        add_->setObjectName(options.addKey);
    } else if (!options.addText.isEmpty()) {
        add_ = new MyBtn(std::move(options.onAdd), options.addText,
                         {.icon = options.addIcon.isNull() ? MyIcons::add(Qt::black) : options.addIcon, .key = options.addKey, .type = 3}, this);
        add_->setToolTip(options.addText);
    }
    if (!options.watched.isEmpty())
        watch(options.watched);
}

QAbstractButton* ListPage::sortButton(std::function<void()> onTap)
{
    auto* button = new MyIconButtonSmall(std::move(onTap), MyIcons::sort(MyColors::text_always_white(), 24));
    button->setObjectName(QStringLiteral("sort"));
    button->setToolTip(QStringLiteral("مرتب سازی"));
    return button;
}

QAbstractButton* ListPage::filterButton(std::function<void()> onTap)
{
    auto* button = new MyIconButtonSmall(std::move(onTap), MyIcons::filter(MyColors::text_always_white(), 24));
    button->setObjectName(QStringLiteral("filter"));
    button->setToolTip(QStringLiteral("فیلتر"));
    return button;
}

void ListPage::sortDialog(const QList<ListSort>& sorts, int current, std::function<void(int code)> pick,
                          const QString& title)
{
    QList<BottomSheetStruct> rows;
    // Each row's handler holds its own copy of pick and of the code, so it does not depend on this
    // call's arguments still being there.
    for (const ListSort& sort : sorts)
        rows.append({.title = sort.title,
                     .icon = MyIcons::sort(MyColors::text_black(), 24),
                     .onTap = [pick, code = sort.code] { pick(code); },
                     .highlight = sort.code == current});
    MyPopup::listAlert(rows, {.title = title,
                              .title_icon = MyIcons::sort(MyColors::text_always_white(), 24)});
}

bool ListPage::isEmpty() const
{
    return model_->rowCount() == 0;
}

QWidget* ListPage::emptyView()
{
    return Common::emptyUi({.title = emptyTitle_});
}

void ListPage::makeList()
{
    list_ = keep(new MyList(model_, row_));
    // Either flag adds the pull, and pullToSync_ is also passed on, so with both flags set the
    // pull is made as for a sync.
    if (pullToSync_ || pullToReload_)
        pull_ = new PullToSync(list_, guarded([this] { pulled(); }), pullToSync_);
}

QWidget* ListPage::frame()
{
    // An existing list is used again; only the widgets around it are made anew.
    if (list_ == nullptr)
        makeList();
    auto* page = new QWidget;
    QVBoxLayout* outer = BareColumn::fill(page);
    outer->addWidget(bar_);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (QWidget* part : header())
        column->addWidget(part);
    // The empty view says that a read found nothing: before the first read is in, the rows'
    // place stays blank.
    if (!loading())
        read_ = true;
    // Rows win whenever there are some, even during a load. read_ is only ever set here, so a
    // later load over an empty list keeps the empty view instead of going blank.
    QWidget* rows = !isEmpty() ? rowsView() : read_ ? emptyView() : new QWidget;
    // The rows take what the parts above them leave, however little: a part is never squeezed.
    rows->setSizePolicy(rows->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
    // Only the rows have a stretch, so they get the height the header parts leave over.
    column->addWidget(rows, 1);
    row->addLayout(column, 1);
    // Kept in a member because placeAddButton() needs the panel's width; side_ must therefore be
    // set before that call below.
    side_ = side();
    if (side_ != nullptr) {
        auto* divider = new QFrame;
        divider->setFrameShape(QFrame::VLine);
        divider->setStyleSheet(QStringLiteral("color: %1;").arg(MyColors::hint().name()));
        row->addWidget(divider);
        row->addWidget(side_);
    }
    outer->addLayout(row, 1);
    if (QWidget* bottom = footer())
        outer->addWidget(bottom);
    placeAddButton();
    return page;
}

QWidget* ListPage::sidePanel(const QList<QWidget*>& sections, int width, const QString& name)
{
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(4, 4, 4, 4);
    for (QWidget* section : sections)
        column->addWidget(section);
    // The stretch takes the spare height, so the sections stay together at the top.
    column->addStretch(1);
    QScrollArea* scroll = MyScaffold::verticalScroll(panel);
    scroll->setObjectName(name);
    scroll->setFixedWidth(width);
    return scroll;
}

void ListPage::resizeEvent(QResizeEvent* event)
{
    // The base class handles the new size first; the button then has to be moved by hand, as no
    // layout does it.
    Activity::resizeEvent(event);
    placeAddButton();
}

void ListPage::placeAddButton()
{
    if (add_ == nullptr)
        return;
    // A page that shows "دسترسی محدود" offers no action on the rows it hides.
    add_->setVisible(!denied());
    // The size is settled before the move, because the button's height goes into its position.
    if (qobject_cast<CircularButton*>(add_) != nullptr)
        add_->resize(CircularButton::kDiameter, CircularButton::kDiameter);
    else
        add_->adjustSize();
    // At the end of the list's own column, clear of the side panel.
    const int panel = side_ != nullptr ? std::max(side_->width(), side_->sizeHint().width()) : 0;
    // Counted from the left edge, where a right-to-left layout puts the panel: with a panel 300
    // wide, x is 300 + kButtonMargin. On a page 700 high, a button 40 high gets y = 660 -
    // kButtonMargin.
    add_->move(panel + kButtonMargin, height() - add_->height() - kButtonMargin);
    // Content added to the page after the button would otherwise be drawn over it.
    add_->raise();
}
