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
    if (const auto& page = MyNavi::knownPages().select)
        Common::openActivity(page({.kind = kind, .onPicked = [onPicked = std::move(onPicked)](const QList<qint64>& ids) {
                                       if (!ids.isEmpty())
                                           onPicked(ids.first());
                                   }}));
}

} // namespace

ListMaker::ListMaker(const ListMakerOptions& options, QWidget* parent)
    : QWidget(parent)
    , state_(options)
{
    setLayoutDirection(Qt::RightToLeft);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    auto* body = new QWidget;
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(8);
    lines_ = new QVBoxLayout;
    lines_->setContentsMargins(0, 0, 0, 0);
    bodyColumn->addLayout(lines_);
    mobileEntry_ = new MobileEntryRow(*this);
    bodyColumn->addWidget(mobileEntry_);
    toolbar_ = buildToolbar();
    bodyColumn->addWidget(toolbar_);

    section_ = new MyExpandLayout({body}, QStringLiteral("کالا یا خدمات"), {.rightBtnWork = [this] { showListMenu(); }});
    column->addWidget(section_);

    state_.loadArray();
    refresh();
}

bool ListMaker::isWide() const
{
    return Common::getScreenWidth(this) >= kWideFrom;
}

void ListMaker::refresh()
{
    state_.checkRowIds();
    drawnWide_ = isWide();
    // The cell being typed in is drawn anew: the same cell of the new drawing takes the focus.
    const auto* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    const bool ours = focused != nullptr && lines_->parentWidget()->isAncestorOf(focused) && !focused->objectName().isEmpty();
    const QString focusName = ours ? focused->objectName() : QString();
    const int caret = ours ? focused->cursorPosition() : 0;
    // What was drawn may be the sender of this redraw: it goes once its event is over.
    while (QLayoutItem* item = lines_->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    QWidget* drawn = nullptr;
    if (drawnWide_) {
        table_ = new LineTable(*this);
        drawn = table_;
        mobileTable_ = nullptr;
    } else {
        table_ = nullptr;
        mobileTable_ = new LineTableMobile(*this);
        drawn = mobileTable_;
    }
    mobileEntry_->setVisible(!drawnWide_);
    mobileEntry_->refresh();
    if (drawn != nullptr)
        lines_->addWidget(drawn);
    if (auto* again = focusName.isEmpty() || drawn == nullptr ? nullptr : drawn->findChild<QLineEdit*>(focusName)) {
        again->setFocus();
        again->setCursorPosition(caret);
    }
    if (state_.rootRefresh)
        state_.rootRefresh();
}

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
    return drawnWide_ ? nullptr : mobileEntry_;
}

ItemSearchCell* ListMaker::searchCell() const
{
    return table_ != nullptr ? table_->searchCell() : nullptr;
}

void ListMaker::focusCell(qint64 rowKey, const QString& cell)
{
    auto* field = table_ != nullptr ? table_->findChild<QLineEdit*>(cell + u'_' + QString::number(rowKey)) : nullptr;
    if (field == nullptr)
        return;
    field->setFocus();
    field->selectAll();
}

void ListMaker::openLine(const std::shared_ptr<ListStruct>& row)
{
    if (state_.is_back) {
        if (row->product_id >= 1)
            ReturnLinePopup::open(*this, row);
        return;
    }
    if (row->product_id >= 1)
        ProductLinePopup::open(*this, row);
    else if (row->service_id >= 1)
        ServiceLinePopup::openService(*this, row);
    else if (row->invoice_cost_id < 1)
        FreeLinePopup::open(*this, row);
    else
        ServiceLinePopup::openInvoiceCost(*this, 0, row);
}

void ListMaker::openNew(const AllStruct& entry)
{
    if (state_.is_back) {
        if (entry.type == u"sku" || entry.type == u"product")
            ReturnLinePopup::open(*this, nullptr, 0, entry.type == u"sku" ? Product::skuKey(entry.id) : Product::productKey(entry.id));
        return;
    }
    if (entry.type == u"sku")
        ProductLinePopup::open(*this, nullptr, Product::skuKey(entry.id));
    else if (entry.type == u"product")
        ProductLinePopup::open(*this, nullptr, Product::productKey(entry.id));
    else if (entry.type == u"service")
        ServiceLinePopup::openService(*this, nullptr, entry.id);
    else
        ServiceLinePopup::openInvoiceCost(*this, entry.id);
}

QWidget* ListMaker::buildToolbar()
{
    QList<QWidget*> buttons;
    const auto add = [&](const QString& caption, const QString& key, std::function<void()> action) {
        buttons << new MyBtn(std::move(action), caption,
                             {.icon = MyIcons::add(MyColors::color_primary(), 18), .key = key, .type = 4});
    };
    const QPointer<ListMaker> self(this);
    add(QStringLiteral("انتخاب کالا"), QStringLiteral("pickProducts"), [self] {
        if (!self)
            return;
        self->state_.clearQueues();
        Common::openActivity(MyNavi::knownPages().selectProduct({.multi = true, .onChosen = [self](const QStringList& keys) {
            if (!self || keys.isEmpty())
                return;
            self->state_.selected_products = keys;
            if (self->state_.is_back)
                ReturnLinePopup::openNext(*self);
            else
                ProductLinePopup::openNext(*self);
        }}));
    });
    if (!state_.is_back) {
        // Shown once the product list has its creation page.
        if (MyNavi::knownPages().startCreateNewPoroduct) {
            add(QStringLiteral("کالای جدید"), QStringLiteral("newProduct"), [self] {
                MyNavi::knownPages().startCreateNewPoroduct([self](qint64 productId) {
                    if (!self || productId <= 0)
                        return;
                    self->state_.loadArray();
                    ProductLinePopup::open(*self, nullptr, Product::productKey(productId));
                });
            });
        }
        add(QStringLiteral("خدمات"), QStringLiteral("pickService"), [self] {
            pickOne(QStringLiteral("service"), [self](qint64 id) {
                if (self)
                    ServiceLinePopup::openService(*self, nullptr, id);
            });
        });
        add(QStringLiteral("هزینه"), QStringLiteral("pickInvoiceCost"), [self] {
            pickOne(QStringLiteral("invoice_cost"), [self](qint64 id) {
                if (self)
                    ServiceLinePopup::openInvoiceCost(*self, id);
            });
        });
        add(QStringLiteral("ردیف جدید"), QStringLiteral("newLine"), [self] {
            if (self)
                FreeLinePopup::open(*self);
        });
    } else {
        add(QStringLiteral("انتخاب کالا از لیست معاملات"), QStringLiteral("pickPastLines"), [self] {
            if (!self)
                return;
            self->state_.clearQueues();
            const ListMakerState& state = self->state_;
            if (state.buyer_id <= 0 && state.seller_id <= 0) {
                MyPopup::message(S::attention(), {.desc = QStringLiteral("شخص انتخاب نشده است.")});
                return;
            }
            if (const auto& pick = MyNavi::knownPages().selectProductFromTransactions)
                Common::openActivity(pick(state.type == 5, std::max(state.buyer_id, state.seller_id), [self](const QList<qint64>& ids) {
                    if (!self || ids.isEmpty())
                        return;
                    self->state_.selected_inouts = ids;
                    ReturnLinePopup::openNext(*self);
                }));
        });
    }
    return MyWrap::row(buttons, {.spacing = 8, .centered = true});
}

QList<MyBtn*> ListMaker::toolbarButtons() const
{
    return toolbar_->findChildren<MyBtn*>(Qt::FindDirectChildrenOnly);
}

void ListMaker::showListMenu()
{
    const QPointer<ListMaker> self(this);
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
    tell(state_.copyList());
}

void ListMaker::pasteList()
{
    const ListTransfer outcome = state_.pasteList();
    tell(outcome);
    if (outcome == ListTransfer::Done)
        refresh();
}

void ListMaker::clearList()
{
    state_.clearList();
    refresh();
}

void ListMaker::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        // The search cell takes the keyboard once the page is drawn.
        const QPointer<ListMaker> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self && self->searchCell() != nullptr)
                self->searchCell()->setFocus();
        });
    }
    QWidget* now = window();
    if (now == watchedWindow_)
        return;
    if (watchedWindow_ != nullptr)
        watchedWindow_->removeEventFilter(this);
    watchedWindow_ = now;
    watchedWindow_->installEventFilter(this);
    if (isWide() != drawnWide_)
        refresh();
}

// The layout is chosen by the window's width at every draw, so a resize across it redraws.
bool ListMaker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == watchedWindow_ && event->type() == QEvent::Resize && isWide() != drawnWide_)
        refresh();
    return QWidget::eventFilter(watched, event);
}
