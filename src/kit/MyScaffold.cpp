/*
 * Builds the frames that the program's pages stand in: an app bar on top, a body, and at need a
 * bottom bar and a round action button. The view, entry, bar and simple frames share the same
 * helpers for the ground, the scrolling and the button. The button is no part of the layout:
 * ButtonPlacer moves it by hand, and reserveButtonStrip keeps room for it, so the two must agree
 * on whether it is docked. Handlers reach the page through a guarded pointer, and closing goes
 * through MyNavi. The caller receives the finished frame and has to place it in the page.
 */
#include "kit/MyScaffold.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QPalette>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/S.h"
#include "data/Tables.h"
#include "data/utils/Img.h"
#include "data/sync/Sync.h"
#include "kit/BareColumn.h"
#include "kit/CircularButton.h"
#include "kit/FrameColumns.h"
#include "kit/MyAppBar.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyImageView.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/NotchedBottomBar.h"
#include "kit/RefreshArea.h"
#include "kit/intents/ExitIntent.h"
#include "kit/intents/Intents.h"
#include "kit/intents/SaveIntent.h"

namespace {

const QString kSimpleTitle = QStringLiteral("تبدیل رقم به متن");
constexpr int kPictureSide = 100;
constexpr int kEndSpace = 100;
constexpr int kButtonMargin = 16;

void closePage(QWidget* context)
{
    // Callers pass a guarded pointer, which arrives as null once the page is destroyed, so a late
    // click or key does nothing.
    if (context != nullptr && MyNavi::navi() != nullptr)
        MyNavi::navi()->closePage(context);
}

} // namespace

void MyScaffold::askForClose(QWidget* context)
{
    // The page may go away while the question is open, so the yes action must not hold a plain
    // pointer. The empty no_work is needed too: without it dialogAlert would leave out the cancel
    // button.
    const QPointer<QWidget> page(context);
    MyPopup::dialogAlert(QStringLiteral("خروج"), {.desc = QStringLiteral("آیا برای خروج مطمئن هستید؟"),
                                                 .no = QStringLiteral("لغو"),
                                                 .no_work = [] {},
                                                 .title_icon = MyIcons::exit(),
                                                 .yes = S::yes(),
                                                 .yes_work = [page] { closePage(page); }});
}

namespace {

// The frame's ground: right to left on the light background, taking the focus when
// the page opens so that its keys work at once.
QWidget* frameWidget(QWidget* context)
{
    auto* frame = new QWidget;
    frame->setLayoutDirection(Qt::RightToLeft);
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, MyColors::bg_light());
    frame->setPalette(palette);
    frame->setFocusPolicy(Qt::StrongFocus);
    // A page that has already chosen where its focus goes keeps its choice. Otherwise focus given
    // to the page lands on the frame, which the key bindings are made on.
    if (context != nullptr && context->focusProxy() == nullptr)
        context->setFocusProxy(frame);
    return frame;
}

// The record's picture at the head of a view page, or the camera glyph when it has none.
QWidget* recordPicture(const QString& table, qint64 id)
{
    // The picture is looked up under the table's name with an underscore added: for a table
    // "notes" and id 7 the call is imagePath("notes_", 7).
    auto* view = new MyImageView(Img::imagePath(table + u'_', id),
                                 {.icon = MyIcons::camera(Qt::black, kPictureSide), .size = kPictureSide});
    view->setObjectName(QStringLiteral("recordPicture"));
    return view;
}

// Keeps the circular button over the frame's bottom: docked on the bar's top edge in
// its middle, or floating at the end side (the left, right to left).
class ButtonPlacer : public QObject {
public:
    // Being a child of the frame, the placer needs no other owner and dies with it. The button
    // must be a direct child of the frame, as its parent's size is what the placing is measured
    // by.
    ButtonPlacer(QWidget* frame, QWidget* button, bool docked, QWidget* below = nullptr)
        : QObject(frame)
        , button_(button)
        , below_(below)
        , docked_(docked)
    {
        frame->installEventFilter(this);
        // The widget below can change its height while the frame keeps its own, so its events must
        // move the button as well.
        if (below != nullptr)
            below->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
            const QWidget* frame = button_->parentWidget();
            const int side = CircularButton::kDiameter;
            // The floor is the line the button is measured from. In a frame 800 high with a
            // visible widget of 50 below, it is 750, and a floating button ends 16 above it, at
            // 734.
            const int floor = frame->height() - (below_ != nullptr && below_->isVisible() ? below_->height() : 0);
            // Docked, the button's centre lies on the bar's top edge, kHeight above the floor, so
            // its upper half stands in the reserved strip. Floating, it keeps kButtonMargin from
            // the left edge; move() takes plain coordinates, which the right-to-left direction
            // does not mirror.
            if (docked_)
                button_->move((frame->width() - side) / 2, floor - NotchedBottomBar::kHeight - side / 2);
            else
                button_->move(kButtonMargin, floor - side - kButtonMargin);
            // The body and the bars are siblings of the button, and one created later would
            // otherwise be painted over it.
            button_->raise();
        }
        // The filter just watches: returning true would keep the resize from the widget itself.
        return false;
    }

private:
    QWidget* button_;
    QPointer<QWidget> below_;
    bool docked_;
};

// The strip the circular button stands in, between the body and what is under it, so that
// the button never covers what the body shows: all of it when it floats, its upper half
// when it docks in the bar's notch.
void reserveButtonStrip(QVBoxLayout* layout, bool docked)
{
    // These sums mirror ButtonPlacer's positions, so a change to one needs the same change in the
    // other.
    layout->addSpacing(docked ? CircularButton::kDiameter / 2 : CircularButton::kDiameter + kButtonMargin);
}

void addCircularButton(QWidget* frame, const QIcon& icon, std::function<void()> action, bool docked,
                       QWidget* below = nullptr)
{
    auto* button = new CircularButton(icon, QStringLiteral("ذخیره"), std::move(action), frame);
    button->setObjectName(QStringLiteral("circularButton"));
    // Not a leak: the frame owns the placer, as it owns the button.
    new ButtonPlacer(frame, button, docked, below);
}

} // namespace

QScrollArea* MyScaffold::verticalScroll(QWidget* body, QScrollArea* scroll)
{
    // A caller may hand in a scroll area of its own kind, such as a RefreshArea, to be set up the
    // same way; null makes a plain one.
    if (scroll == nullptr)
        scroll = new QScrollArea;
    // The body follows the width of the view, which lets the sideways bar be switched off, and it
    // grows to the full height, which gives the stretch at a column's end something to take up.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);
    scroll->setWidget(body);
    return scroll;
}

QScrollArea* MyScaffold::sidewaysRow(const QList<QWidget*>& items)
{
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(8, 4, 8, 4);
    line->setSpacing(8);
    // The stretches at both ends centre a row that is narrower than the view; a wider one takes up
    // their space and scrolls.
    line->addStretch(1);
    for (QWidget* item : items)
        line->addWidget(item);
    line->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setWidget(row);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Measured after the items are in, as the row's height comes from them. The scroll bar's
    // height is added so that the bar, when it shows, does not cover the items.
    scroll->setFixedHeight(row->sizeHint().height() + scroll->horizontalScrollBar()->sizeHint().height());
    return scroll;
}

// Builds the read-only frame of a record or of free content. From top to bottom the layout holds
// the app bar, the scrolled body, the button's strip when there is an edit action, and the notched
// bar when right_fun is set.
QWidget* MyScaffold::getViewUi(std::function<void()> edit_fun, const QList<QWidget*>& children, QWidget* context,
                               const QString& title, const ViewUiOptions& options)
{
    QWidget* frame = frameWidget(context);
    const QPointer<QWidget> page(context);
    auto* bar = new MyAppBar({.desc = title,
                              .onClose = [page] { closePage(page); },
                              .type = 1,
                              .descStyle = MyTextOptions{.bold = true, .color = MyColors::text_always_white(), .height = 0.0, .size = 18}});

    auto* body = new QWidget;
    QVBoxLayout* column = BareColumn::fill(body);
    if (options.top_padding > 0)
        column->addSpacing(qRound(options.top_padding));
    // The picture and the information panel need both a table and an id. A table without an id is
    // logged and the frame is built without them.
    const bool withRecord = !options.table_name.isEmpty() && options.id.has_value();
    if (!options.table_name.isEmpty() && !options.id.has_value())
        qWarning() << "MyScaffold: a view frame names table" << options.table_name << "without its record";
    if (withRecord) {
        column->addWidget(recordPicture(options.table_name, *options.id), 0, Qt::AlignHCenter);
        column->addSpacing(20);
    }
    FrameColumns::placeForView(column, children);
    if (withRecord) {
        // As wide as the panel may be, in the middle.
        auto* panelRow = new QHBoxLayout;
        // The panel gets 100 parts of the width against 1 on each side, so it takes nearly all of
        // it until it meets its maximum width; what is left over is then split evenly.
        panelRow->addStretch(1);
        panelRow->addWidget(Tables::createDocInformation(options.table_name, *options.id), 100);
        panelRow->addStretch(1);
        column->addLayout(panelRow);
    }
    // Empty space that lets the last item be scrolled well up from the bottom edge.
    column->addSpacing(kEndSpace);
    column->addStretch(1);

    // The refresh sends the unsent rows and fetches the server's before the page reloads.
    const std::function<void()> onRefresh = options.onRefresh;
    // The page and onRefresh are captured by value, because the handler runs long after this
    // method has returned and options is only a reference.
    auto* scroll = new RefreshArea([page, onRefresh](const std::function<void()>& done) {
        // The indicator follows the call itself: a later call may take the finish away.
        Sync::start(
            page,
            [page, done, onRefresh](bool) {
                // The flag that comes with the finish is ignored, so the page reloads whatever it
                // says. The same done is also handed to Sync::start as its last argument, apart
                // from this callback.
                done();
                // The reload belongs to the page: nothing to reload once it is gone.
                if (page != nullptr && onRefresh)
                    onRefresh();
            },
            done);
    });
    verticalScroll(body, scroll);

    QVBoxLayout* layout = BareColumn::fill(frame);
    layout->addWidget(bar);
    layout->addWidget(scroll, 1);
    // Whether right_fun is set decides between docked and floating, here and at the button below;
    // the two calls must pass the same answer.
    if (edit_fun)
        reserveButtonStrip(layout, bool(options.right_fun));
    if (options.right_fun)
        layout->addWidget(new NotchedBottomBar({.centerString = options.center_string,
                                                .centerWidget = options.center_widget,
                                                .onMore = options.right_fun}));
    // The action is moved away here, so any test of edit_fun has to come before this point.
    if (edit_fun)
        addCircularButton(frame, MyIcons::edit(MyColors::text_always_white()), std::move(edit_fun),
                          bool(options.right_fun));

    Intents::bindKey(frame, ExitIntent::keys(), [page] { closePage(page); });
    return frame;
}

// Builds the frame of an entry page. Without rows the children scroll in a column; with rows the
// body stands as it is and the rows take the height that is left. Saving is bound both to the
// button and to a key, and without save_fun neither is made.
QWidget* MyScaffold::getAddEditUi(std::function<void()> save_fun, const QList<QWidget*>& children, QWidget* context,
                                  const QString& title, const AddEditUiOptions& options)
{
    QWidget* frame = frameWidget(context);
    if (!options.key.isEmpty())
        frame->setObjectName(options.key);
    const QPointer<QWidget> page(context);
    const bool ask = options.askForExit;
    std::function<void()> exit = options.onExit;
    // The page's own onExit wins, and askForExit then has no effect. Otherwise leaving either asks
    // first or closes at once.
    if (!exit) {
        exit = [page, ask] {
            if (ask)
                MyScaffold::askForClose(page);
            else
                closePage(page);
        };
    }
    // Without the page's own leaving only Escape asks: the back arrow closes at once.
    auto* bar = new MyAppBar({.btns = options.btns,
                              .desc = title,
                              .onClose = options.onExit ? exit : [page] { closePage(page); },
                              .type = 1});

    auto* body = new QWidget;
    QVBoxLayout* column = BareColumn::fill(body);
    column->addSpacing(16);
    if (options.img != nullptr) {
        column->addWidget(options.img);
        column->addSpacing(20);
    }
    FrameColumns::placeForEntry(column, children);
    if (options.rows != nullptr) {
        // The rows get the stretch, so the end space and the filler of the other branch are not
        // needed.
        column->addWidget(options.rows, 1);
    } else {
        column->addSpacing(kEndSpace);
        column->addStretch(1);
    }

    QVBoxLayout* layout = BareColumn::fill(frame);
    layout->addWidget(bar);
    // A pull action works only in the scrolled form; with rows set, onPull is not used.
    QWidget* scroll = options.rows != nullptr
        ? body
        : verticalScroll(body, options.onPull ? new RefreshArea(options.onPull) : nullptr);
    if (options.side != nullptr) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        // Added first in a right-to-left frame, so the side widget stands at the right, and the
        // body takes the rest of the width.
        row->addWidget(options.side);
        row->addWidget(scroll, 1);
        layout->addLayout(row, 1);
    } else {
        layout->addWidget(scroll, 1);
    }
    // The strip comes before the bottom widget, which puts it between that and the body, where the
    // floating button stands.
    if (save_fun)
        reserveButtonStrip(layout, false);
    if (options.bottom != nullptr) {
        layout->addWidget(options.bottom);
        MyNavi::keepSnacksAbove(options.bottom);
    }
    if (save_fun) {
        // The button gets a copy and the key binding takes the original, so this order matters:
        // moved first, save_fun would reach the button empty. The bottom widget is passed on so
        // that the button is kept above it.
        addCircularButton(frame, MyIcons::save(MyColors::text_always_white()), save_fun, false, options.bottom);
        Intents::bindKey(frame, SaveIntent::keys(), std::move(save_fun));
    }
    Intents::bindKey(frame, ExitIntent::keys(), std::move(exit));
    return frame;
}

// Builds a frame around one body that is placed as it is, with no scrolling added, above a bottom
// bar. The save action gets a docked button but no key binding, unlike in the entry frame.
QWidget* MyScaffold::getBarUi(QWidget* body, QWidget* context, const QString& title, const BarUiOptions& options)
{
    QWidget* frame = frameWidget(context);
    const QPointer<QWidget> page(context);
    QVBoxLayout* layout = BareColumn::fill(frame);
    layout->addWidget(new MyAppBar({.desc = title, .onClose = [page] { closePage(page); }, .type = 1}));
    layout->addWidget(body, 1);
    if (options.save_fun)
        reserveButtonStrip(layout, true);
    // The caller's own bottom widget takes the place of the notched bar. The button is still
    // docked by NotchedBottomBar::kHeight, so it sits on the widget's top edge only when that has
    // the same height.
    layout->addWidget(options.bottom != nullptr ? options.bottom : new NotchedBottomBar(options.bar));
    if (options.save_fun)
        addCircularButton(frame, MyIcons::save(MyColors::text_always_white()), options.save_fun, true);
    Intents::bindKey(frame, ExitIntent::keys(), [page] { closePage(page); });
    return frame;
}

QWidget* MyScaffold::getSimpleUi(const QList<QWidget*>& children, QWidget* context)
{
    QWidget* frame = frameWidget(context);
    const QPointer<QWidget> page(context);
    // The bar closes the page it is put on, as Escape does.
    auto* bar = new MyAppBar({.desc = kSimpleTitle,
                              .onClose = [page] { closePage(page); },
                              .type = 1,
                              .descStyle = MyTextOptions{.color = MyColors::text_always_white(), .height = 0.0}});

    auto* body = new QWidget;
    QVBoxLayout* column = BareColumn::fill(body);
    // The two spacings add up to 40 pixels above the first child.
    column->addSpacing(10);
    column->addSpacing(30);
    for (QWidget* child : children) {
        // Null entries are skipped, so a caller may leave a place in the list empty.
        if (child != nullptr)
            column->addWidget(child);
    }
    column->addStretch(1);

    QVBoxLayout* layout = BareColumn::fill(frame);
    layout->addWidget(bar);
    layout->addWidget(verticalScroll(body), 1);

    Intents::bindKey(frame, ExitIntent::keys(), [page] { closePage(page); });
    return frame;
}
