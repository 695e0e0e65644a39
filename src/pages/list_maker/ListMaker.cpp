/*
 * Ties a line document to its two drawings, a wide table and a narrow one, and to the popups that
 * edit it. User actions go to the document or to a popup working on it; the document's signals
 * then lead back to draw(), which replaces the current drawing. The width is looked at again at
 * each draw, and drawnWide_ remembers the result so that later events can tell whether the layout
 * must switch. The entry row and the toolbar are built once and stay below the drawing. Answers
 * that arrive after another page or menu closes are guarded by weak pointers.
 */
#include "pages/list_maker/ListMaker.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/S.h"
#include "data/product/Product.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyWrap.h"
#include "pages/list_maker/FreeLinePopup.h"
#include "pages/list_maker/ItemSearchCell.h"
#include "pages/list_maker/LineTable.h"
#include "pages/list_maker/LineTableMobile.h"
#include "pages/list_maker/MobileEntryRow.h"
#include "pages/list_maker/ProductLinePopup.h"
#include "pages/list_maker/ReturnLinePopup.h"
#include "pages/list_maker/ServiceLinePopup.h"

namespace {

constexpr int kWideFrom = 701;  // the table needs a window wider than 700

const QString kEmptyList = QStringLiteral("لیست خالی میباشد.");

void closeMenu()
{
    if (MyNavi* navi = MyNavi::navi())
        navi->pop();
}

// What went wrong with a copy or a paste, told to the user.
void tell(ListTransfer outcome)
{
    // Done stays silent. An empty list gets a snack bar, while the other outcomes open a message.
    switch (outcome) {
    case ListTransfer::Done:
        break;
    case ListTransfer::Empty:
        Common::showSnackBar(kEmptyList, MyIcons::info(MyColors::text_always_white()));
        break;
    case ListTransfer::Unreadable:
        MyPopup::message(S::attention(), {.desc = QStringLiteral("لیست کپی شده قابل خواندن نیست.")});
        break;
    case ListTransfer::Unwritable:
        MyPopup::message(S::attention(), {.desc = QStringLiteral("لیست کپی نشد؛ عدد یکی از ردیفها نادرست است.")});
        break;
    case ListTransfer::Failed:
        MyPopup::message(S::attention(), {.desc = QStringLiteral("لیست کپی نشد. لطفا دوباره تلاش کنید.")});
        break;
    }
}

// The selection page of `kind`, single choice: onPicked gets the chosen identifier.
void pickOne(const QString& kind, std::function<void(qint64 id)> onPicked)
{
    // Nothing opens when no selection page is registered, and a page that closes without a choice
    // does not call onPicked.
    if (const auto& page = MyNavi::knownPages().select)
        Common::openActivity(page({.kind = kind, .onPicked = [onPicked = std::move(onPicked)](const QList<qint64>& ids) {
                                       if (!ids.isEmpty())
                                           onPicked(ids.first());
                                   }}));
}

} // namespace

ListMaker::ListMaker(const ListMakerOptions& options, QWidget* parent)
    : QWidget(parent)
    , document_(options)
{
    setLayoutDirection(Qt::RightToLeft);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    auto* body = new QWidget;
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(8);
    // This inner layout holds only the current drawing, so draw() can empty it without touching
    // the entry row and toolbar below.
    lines_ = new QVBoxLayout;
    lines_->setContentsMargins(0, 0, 0, 0);
    bodyColumn->addLayout(lines_);
    mobileEntry_ = new MobileEntryRow(document_, *this);
    bodyColumn->addWidget(mobileEntry_);
    toolbar_ = buildToolbar();
    bodyColumn->addWidget(toolbar_);

    section_ = new MyExpandLayout({body}, QStringLiteral("کالا یا خدمات"), {.rightBtnWork = [this] { showListMenu(); }});
    column->addWidget(section_);

    // A line changed in place is redrawn by the desktop table itself; the narrow layout sizes
    // its columns by their texts, so it is drawn anew.
    connect(&document_, &LineDocument::listReplaced, this, &ListMaker::draw);
    connect(&document_, &LineDocument::lineAdded, this, &ListMaker::draw);
    connect(&document_, &LineDocument::lineRemoved, this, &ListMaker::draw);
    connect(&document_, &LineDocument::lineChanged, this, [this] {
        if (!drawnWide_)
            draw();
    });
    // Loading comes last: draw() uses lines_ and mobileEntry_, and the signals must already be
    // connected for the first drawing to appear.
    document_.loadArray();
    refresh();
}

// The views go before the document they draw.
ListMaker::~ListMaker()
{
    // document_ is a member and is destroyed before the QWidget base deletes its children. Left to
    // the base, the views would for a moment hold a reference to a dead document.
    delete section_;
}

bool ListMaker::isWide() const
{
    // A width of 701 counts as wide, 700 as narrow.
    return Common::getScreenWidth(this) >= kWideFrom;
}

void ListMaker::refresh()
{
    document_.replaced();
}

void ListMaker::draw()
{
    drawnWide_ = isWide();
    // The cell being typed in is drawn anew: the same cell of the new drawing takes the focus.
    const auto* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // Only a named field inside the body counts, since the name is the sole link between the old
    // cell and the new one.
    const bool ours = focused != nullptr && lines_->parentWidget()->isAncestorOf(focused) && !focused->objectName().isEmpty();
    const QString focusName = ours ? focused->objectName() : QString();
    const int caret = ours ? focused->cursorPosition() : 0;
    // What was drawn may be the sender of this redraw: it goes once its event is over.
    while (QLayoutItem* item = lines_->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            // The old drawing lives on until its deferred deletion, so its connections are cut
            // now; otherwise it would still answer the document's signals.
            document_.disconnect(old);
            old->hide();
            old->deleteLater();
        }
        // takeAt() hands over the layout item, which must be deleted here; that does not delete
        // the widget it held.
        delete item;
    }
    QWidget* drawn = nullptr;
    // The pointer of the layout not drawn is set to null, so the accessors never return a drawing
    // that is waiting to be deleted.
    if (drawnWide_) {
        table_ = new LineTable(document_, *this);
        drawn = table_;
        mobileTable_ = nullptr;
    } else {
        table_ = nullptr;
        mobileTable_ = new LineTableMobile(document_, *this, Common::getScreenWidth(this));
        drawn = mobileTable_;
    }
    mobileEntry_->setVisible(!drawnWide_);
    mobileEntry_->refresh();
    if (drawn != nullptr)
        lines_->addWidget(drawn);
    // With the caret at 3 in "count_12", the new "count_12" gets focus and caret 3. If that line
    // is gone or the new layout has no such field, focus is not restored. The caret is set after
    // the focus, because taking focus may move it.
    if (auto* again = focusName.isEmpty() || drawn == nullptr ? nullptr : drawn->findChild<QLineEdit*>(focusName)) {
        again->setFocus();
        again->setCursorPosition(caret);
    }
}

// Null while the narrow layout is drawn. Each draw makes a new table, so the pointer must not be
// kept across changes of the document.
LineTable* ListMaker::lineTable() const
{
    return table_;
}

LineTableMobile* ListMaker::mobileTable() const
{
    return mobileTable_;
}

MobileEntryRow* ListMaker::mobileEntry() const
{
    // The entry row exists in both layouts but is hidden in the wide one, where callers get null.
    return drawnWide_ ? nullptr : mobileEntry_;
}

ItemSearchCell* ListMaker::searchCell() const
{
    return table_ != nullptr ? table_->searchCell() : nullptr;
}

// Finds the field by its object name, so key 12 with "fee" looks for "fee_12". It does nothing in
// the narrow layout or for an unknown line. The text is selected so that typing replaces it.
void ListMaker::focusCell(qint64 rowKey, const QString& cell)
{
    auto* field = table_ != nullptr ? table_->findChild<QLineEdit*>(cell + u'_' + QString::number(rowKey)) : nullptr;
    if (field == nullptr)
        return;
    field->setFocus();
    field->selectAll();
}

// The first id that is set decides the popup: product, then service, then invoice cost, and a line
// with none of them is a free line. Ids of 0, 0 and 7 in that order open the invoice cost popup.
// In a return document only product lines open; a tap on others does nothing.
void ListMaker::openLine(const std::shared_ptr<ListStruct>& row)
{
    if (document_.is_back) {
        if (row->product_id >= 1)
            ReturnLinePopup::open(document_, row);
        return;
    }
    if (row->product_id >= 1)
        ProductLinePopup::open(document_, row);
    else if (row->service_id >= 1)
        ServiceLinePopup::openService(document_, row);
    else if (row->invoice_cost_id < 1)
        FreeLinePopup::open(document_, row);
    else
        ServiceLinePopup::openInvoiceCost(document_, 0, row);
}

// Opens a popup for a line that does not exist yet, so the row passed is null or left out. The
// entry's id is turned into a sku or product key first, as the product popups take keys. Outside
// returns, a type that matches none of the names is treated as an invoice cost; in returns it is
// ignored.
void ListMaker::openNew(const AllStruct& entry)
{
    if (document_.is_back) {
        if (entry.type == u"sku" || entry.type == u"product")
            ReturnLinePopup::open(document_, nullptr, 0, entry.type == u"sku" ? Product::skuKey(entry.id) : Product::productKey(entry.id));
        return;
    }
    if (entry.type == u"sku")
        ProductLinePopup::open(document_, nullptr, Product::skuKey(entry.id));
    else if (entry.type == u"product")
        ProductLinePopup::open(document_, nullptr, Product::productKey(entry.id));
    else if (entry.type == u"service")
        ServiceLinePopup::openService(document_, nullptr, entry.id);
    else
        ServiceLinePopup::openInvoiceCost(document_, entry.id);
}

// Called once from the constructor, after document_ is set up, because is_back decides which
// buttons exist. A later change of is_back would not alter the toolbar.
QWidget* ListMaker::buildToolbar()
{
    QList<QWidget*> buttons;
    const auto add = [&](const QString& caption, const QString& key, std::function<void()> action) {
        buttons << new MyBtn(std::move(action), caption,
                             {.icon = MyIcons::add(MyColors::color_primary(), 18), .key = key, .type = 4});
    };
    // A picker or a creation page answers once it closes, when this editor's page may have gone.
    const QPointer<LineDocument> document(&document_);
    add(QStringLiteral("انتخاب کالا"), QStringLiteral("pickProducts"), [this, document] {
        // Selections left from an earlier pick are dropped before the page opens, so they cannot
        // mix with the new ones.
        document_.clearQueues();
        Common::openActivity(MyNavi::knownPages().selectProduct({.multi = true, .onChosen = [document](const QStringList& keys) {
            if (!document || keys.isEmpty())
                return;
            // The keys must be stored before openNext(), which gets nothing but the document.
            document->selected_products = keys;
            if (document->is_back)
                ReturnLinePopup::openNext(*document);
            else
                ProductLinePopup::openNext(*document);
        }}));
    });
    if (!document_.is_back) {
        // Shown once the product list has its creation page.
        if (MyNavi::knownPages().startCreateNewPoroduct) {
            // The check runs while the toolbar is being built, so a creation page registered later
            // shows up only in an editor made after that.
            add(QStringLiteral("کالای جدید"), QStringLiteral("newProduct"), [document] {
                MyNavi::knownPages().startCreateNewPoroduct([document](qint64 productId) {
                    if (!document || productId <= 0)
                        return;
                    // An id of 0 or less ends above. For a real one the document is loaded again
                    // before the popup opens on the new product.
                    document->loadArray();
                    ProductLinePopup::open(*document, nullptr, Product::productKey(productId));
                });
            });
        }
        add(QStringLiteral("خدمات"), QStringLiteral("pickService"), [document] {
            pickOne(QStringLiteral("service"), [document](qint64 id) {
                if (document)
                    ServiceLinePopup::openService(*document, nullptr, id);
            });
        });
        add(QStringLiteral("هزینه"), QStringLiteral("pickInvoiceCost"), [document] {
            pickOne(QStringLiteral("invoice_cost"), [document](qint64 id) {
                if (document)
                    ServiceLinePopup::openInvoiceCost(*document, id);
            });
        });
        add(QStringLiteral("ردیف جدید"), QStringLiteral("newLine"), [this] { FreeLinePopup::open(document_); });
    } else {
        add(QStringLiteral("انتخاب کالا از لیست معاملات"), QStringLiteral("pickPastLines"), [this, document] {
            document_.clearQueues();
            // Past lines are looked up by person, so one of the two ids must be set. The queues
            // are already cleared by then, even when this stops the pick.
            if (document_.buyer_id <= 0 && document_.seller_id <= 0) {
                MyPopup::message(S::attention(), {.desc = QStringLiteral("شخص انتخاب نشده است.")});
                return;
            }
            // The larger id is passed on as the person: a buyer of 0 and a seller of 42 give 42.
            if (const auto& pick = MyNavi::knownPages().selectProductFromTransactions)
                Common::openActivity(pick(document_.type == 5, std::max(document_.buyer_id, document_.seller_id),
                                          [document](const QList<qint64>& ids) {
                                              if (!document || ids.isEmpty())
                                                  return;
                                              document->selected_inouts = ids;
                                              ReturnLinePopup::openNext(*document);
                                          }));
        });
    }
    return MyWrap::row(buttons, {.spacing = 8, .centered = true});
}

QList<MyBtn*> ListMaker::toolbarButtons() const
{
    // Relies on the buttons being direct children of the toolbar widget; buttons nested deeper
    // would not be listed.
    return toolbar_->findChildren<MyBtn*>(Qt::FindDirectChildrenOnly);
}

void ListMaker::showListMenu()
{
    // The menu is the window's: it may outlive this editor's page.
    const QPointer<ListMaker> self(this);
    // The menu is closed before the action runs, because the action may open a message of its own
    // and a later pop() could then hit that instead of the menu. The editor is checked only when
    // the entry is tapped.
    const auto entry = [self](const QString& title, const QIcon& icon, void (ListMaker::*action)()) {
        return BottomSheetStruct{.title = title, .icon = icon, .onTap = [self, action] {
                                     closeMenu();
                                     if (self)
                                         (self->*action)();
                                 }};
    };
    const QColor color = MyColors::text_always_white();
    MyPopup::listAlert({entry(QStringLiteral("ک\u200Dپی لیست"), MyIcons::copy(color, 24), &ListMaker::copyList),
                        entry(QStringLiteral("چسباندن لیست"), MyIcons::textSnippet(color), &ListMaker::pasteList),
                        entry(QStringLiteral("خالی کردن لیست"), MyIcons::remove(color), &ListMaker::clearList)});
}

void ListMaker::copyList()
{
    // An outcome other than success is shown to the user by tell(); the document does the copying
    // itself.
    tell(document_.copyList());
}

void ListMaker::pasteList()
{
    tell(document_.pasteList());
}

void ListMaker::clearList()
{
    document_.clearList();
}

void ListMaker::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!shownOnce_) {
        // Set before the timer is started, so hiding and showing the editor again does not pull
        // the focus back to the search cell. The timer is bound to this object and is dropped with
        // it. The cell is looked up when the timer fires, since a redraw in between would have
        // replaced it.
        shownOnce_ = true;
        // The search cell takes the keyboard once the page is drawn.
        QTimer::singleShot(0, this, [this] {
            if (searchCell() != nullptr)
                searchCell()->setFocus();
        });
    }
    // The final window is known only once the editor is shown, and it can change if the editor is
    // moved to another one. The filter then moves along, or the old window's resizes would keep
    // arriving here.
    QWidget* now = window();
    if (now == watchedWindow_)
        return;
    if (watchedWindow_ != nullptr)
        watchedWindow_->removeEventFilter(this);
    watchedWindow_ = now;
    watchedWindow_->installEventFilter(this);
    // The first drawing was made in the constructor, before the editor had its place in a window,
    // so the width is compared again here.
    if (isWide() != drawnWide_)
        draw();
}

// The layout is chosen by the window's width at every draw, so a resize across it redraws.
bool ListMaker::eventFilter(QObject* watched, QEvent* event)
{
    // Only crossing the limit redraws: going from 900 to 800 keeps the table and its focus, going
    // from 900 to 650 swaps the layout.
    if (event->type() == QEvent::Resize && watched == watchedWindow_ && isWide() != drawnWide_)
        draw();
    // The event is not consumed, so the window still handles its own resize.
    return QWidget::eventFilter(watched, event);
}
