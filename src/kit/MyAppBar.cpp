/*
 * Builds a page's top bar: a menu or back button, a title with a status line beneath, an optional
 * search field and the page's own buttons. The search state lives in a few flags and in a string
 * owned by the page; typing, clearing and picking change these first, then notify the page through
 * mChange, and redraw() brings the widgets in line. Whether the panel of earlier keywords shows is
 * decided in updateSuggestions() alone, called from redraw() and from the field's events.
 */
#include "kit/MyAppBar.h"

#include <QAction>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QToolButton>

#include "core/Common.h"
#include "data/sync/Sync.h"
#include "data/utils/SearchTable.h"
#include "kit/AnimatedIconButton.h"
#include "kit/MyColors.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/ProgressCircle.h"
#include "kit/SearchSuggestions.h"

namespace {

constexpr int kSlotWidth = 44;
constexpr int kIconSide = 24;
const QString kErrorPrefix = QStringLiteral("خطا");

// The back arrow points the way the page came from: to the right, since pages run right to left.
QIcon backArrow(const QColor& color)
{
    constexpr int side = 48;
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The same 24-unit grid on 48 pixels: the shaft from x = 5 to 19 becomes 10 to 38, with the
    // head at the right end.
    painter.scale(side / 24.0, side / 24.0);
    painter.setPen(QPen(color, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(QPointF(5, 12), QPointF(19, 12));
    painter.drawPolyline(QPolygonF({{13, 6}, {19, 12}, {13, 18}}));
    return QIcon(picture);
}

QColor white(qreal opacity)
{
    QColor color = MyColors::text_always_white();
    color.setAlphaF(opacity);
    return color;
}

// The sync's error texts all begin with the word for error.
QColor statusColor(const QString& text)
{
    return text.startsWith(kErrorPrefix) ? MyColors::red() : white(0.85);
}

} // namespace

MyAppBar::MyAppBar(const MyAppBarOptions& options, QWidget* parent)
    : QWidget(parent)
    , options_(options)
{
    setLayoutDirection(Qt::RightToLeft);
    // Without this a plain child widget does not paint its palette's window colour, and the bar
    // would show what lies behind it.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, MyColors::color_primary());
    setPalette(palette);
    setFixedHeight(kHeight);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(4);

    // The menu button takes the place of the back button and shares its member, so a bar has at
    // most one of them; showBack counts only when there is no menu.
    const bool withMenu = options_.type == 0 && bool(options_.openMenu);
    if (withMenu) {
        back_ = new MyIconButtonSmall(options_.openMenu, MyIcons::menu(MyColors::text_always_white(), kIconSide));
        back_->setObjectName(QStringLiteral("appBarMenu"));
    } else if (options_.showBack) {
        back_ = new MyIconButtonSmall([this] { onBack(); }, backArrow(MyColors::text_always_white()));
        back_->setObjectName(QStringLiteral("appBarBack"));
        back_->setToolTip(QStringLiteral("بستن"));
    }
    if (back_ != nullptr) {
        back_->setIconSize(QSize(kIconSide, kIconSide));
        back_->setFixedSize(kSlotWidth + 4, kSlotWidth + 4);
        row->addWidget(back_);
    }

    // This type is a single line made from desc, without status line or search. In the other types
    // desc is the status text.
    if (options_.type == 1) {
        const MyTextOptions style = options_.descStyle.value_or(
            MyTextOptions{.bold = true, .color = MyColors::text_always_white(), .height = 0.0, .size = 17});
        title_ = new MyText(options_.desc, style);
        title_->setWordWrap(false);
        row->addWidget(title_, 1, Qt::AlignVCenter);
    } else {
        row->addWidget(buildTitleArea(), 1);
    }

    if (options_.type == 0 && hasSearch()) {
        // The layout already adds 4 between widgets; 4 more bring the gap before the search button
        // to 8.
        row->addSpacing(8 - row->spacing());
        search_ = new AnimatedIconButton(MyIcons::search(MyColors::text_always_white(), 20),
                                         MyIcons::search_off(MyColors::text_always_white(), 20), 20);
        search_->setObjectName(QStringLiteral("appBarSearch"));
        search_->setFixedSize(kSlotWidth, kSlotWidth);
        // The title area was built above and may have opened the search for a kept text, so the
        // button has to start from the flag.
        search_->setShowsSecond(searchOpen_, false);
        connect(search_, &QAbstractButton::clicked, this, &MyAppBar::toggleSearch);
        row->addWidget(search_);
    }

    for (QAbstractButton* button : options_.btns) {
        if (button == nullptr)
            continue;
        button->setFixedWidth(kSlotWidth);
        row->addWidget(button);
    }

    // Whoever shows the side menu shows the sync's progress too.
    if (withMenu)
        Sync::setStatusReceiver(this, [this](const QString& text) { setStatus(text); });
    // redraw() works on the search button, which this type alone creates; resizeEvent() makes the
    // same test.
    if (options_.type == 0)
        redraw();
}

MyAppBar::~MyAppBar()
{
    // The panel lives on the window, above the pages.
    delete suggestions_;
}

QWidget* MyAppBar::buildTitleArea()
{
    auto* area = new QWidget;
    auto* stack = new QGridLayout(area);
    stack->setContentsMargins(0, 0, 0, 0);
    // Status line, title and field share one grid cell. Children added later lie on top, so the
    // title and the field cover the status line where they meet, and redraw() shows one of those
    // two at a time.
    stack->addWidget(buildStatusLine(), 0, 0);

    title_ = new MyText(options_.title, {.bold = true, .color = MyColors::text_always_white(), .height = 0.0, .size = 17});
    title_->setWordWrap(false);
    stack->addWidget(title_, 0, 0, Qt::AlignVCenter);
    if (!hasSearch())
        return area;

    field_ = new QLineEdit;
    field_->setObjectName(QStringLiteral("appBarSearchField"));
    // Right on its own: an empty field places its cursor by its alignment alone.
    field_->setLayoutDirection(Qt::RightToLeft);
    field_->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    field_->setPlaceholderText(options_.hintText);
    field_->setFrame(false);
    field_->setMinimumHeight(36);
    QPalette palette = field_->palette();
    palette.setColor(QPalette::Text, MyColors::text_always_white());
    palette.setColor(QPalette::PlaceholderText, white(0.7));
    palette.setColor(QPalette::Base, white(0.05));
    palette.setColor(QPalette::Highlight, MyColors::color_attention());
    field_->setPalette(palette);
    QFont font = field_->font();
    font.setWeight(QFont::Light);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    field_->setFont(font);
    clear_ = field_->addAction(MyIcons::clear(MyColors::text_always_white(), 20), QLineEdit::TrailingPosition);
    connect(clear_, &QAction::triggered, this, &MyAppBar::clearSearch);
    // textEdited reports the user's typing alone. With textChanged, each setText() from code would
    // come back through onTyped() and notify the page twice.
    connect(field_, &QLineEdit::textEdited, this, &MyAppBar::onTyped);
    field_->installEventFilter(this);
    stack->addWidget(field_, 0, 0, Qt::AlignVCenter);

    // A search text the page kept opens the field with it.
    const QString kept = *options_.edtControl;
    if (!kept.isEmpty()) {
        // Only the flags and the text are set here, since the search button does not exist yet;
        // the redraw() at the end of the constructor makes them visible.
        searchOpen_ = true;
        clearShown_ = true;
        field_->setText(kept);
    }
    return area;
}

QWidget* MyAppBar::buildStatusLine()
{
    statusLine_ = new QWidget;
    statusLine_->setObjectName(QStringLiteral("appBarStatus"));
    // Absolute sides: 10 on the left, 14 on the right, under the title.
    statusLine_->setContentsMargins(10, 40, 14, 4);
    auto* line = new QHBoxLayout(statusLine_);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(5);
    statusCircle_ = new ProgressCircle(6, nullptr, {.color = white(0.6), .stroke = 1});
    line->addWidget(statusCircle_, 0, Qt::AlignVCenter);
    statusText_ = new MyText(options_.desc, {.color = statusColor(options_.desc), .height = 0.0, .size = 7});
    statusText_->setWordWrap(false);
    line->addWidget(statusText_, 0, Qt::AlignVCenter);
    line->addStretch(1);
    showStatus();
    return statusLine_;
}

void MyAppBar::setStatus(const QString& text)
{
    // A bar of type 1 has no status line. A repeated text is dropped, which saves needless layout
    // work while a sync reports often.
    if (statusText_ == nullptr || text == options_.desc)
        return;
    options_.desc = text;
    showStatus();
}

void MyAppBar::showStatus()
{
    const QString& text = options_.desc;
    // With no text the circle goes too, so an idle bar shows the title alone.
    statusCircle_->setVisible(!text.isEmpty());
    statusText_->setVisible(!text.isEmpty());
    // The line is built as it shows: only what a status changes is made anew.
    if (statusText_->text() != text)
        statusText_->setText(text);
    // The colour is compared apart from the text, because a new message often keeps the old colour
    // and then needs no restyling.
    if (const QColor color = statusColor(text); statusText_->options().color != color)
        statusText_->setColor(color);
}

void MyAppBar::toggleSearch()
{
    searchOpen_ = !searchOpen_;
    // Closing drops the search text and tells the page, so no filter stays in force behind a
    // hidden field. Opening changes no text, so the page is not notified.
    if (!searchOpen_) {
        clearShown_ = false;
        setSearchText(QString());
        options_.mChange();
    }
    redraw();
    // Focus comes after redraw() has shown the field. The focus event then passes through
    // eventFilter(), which considers the suggestions again.
    if (searchOpen_)
        field_->setFocus();
}

void MyAppBar::onTyped(const QString& text)
{
    // Typing switches the suggestions off until the next press in the field, so deleting
    // everything by keyboard does not bring the panel back.
    suggestionsAllowed_ = false;
    *options_.edtControl = text;
    options_.mChange();
    clearShown_ = !text.isEmpty();
    redraw();
}

void MyAppBar::clearSearch()
{
    // Unlike toggleSearch(), this leaves the search open with an empty field.
    clearShown_ = false;
    setSearchText(QString());
    options_.mChange();
    redraw();
}

void MyAppBar::pick(const QString& keyword)
{
    // The text is stored before mChange, because the page reads its own string when notified.
    // Adding the keyword to the table comes last, and redraw() then hides the panel, as the field
    // is no longer empty.
    setSearchText(keyword);
    clearShown_ = true;
    options_.mChange();
    SearchTable::addKeyWord(options_.className, keyword);
    redraw();
}

void MyAppBar::forget(const QString& keyword)
{
    SearchTable::deleteKeyWord(options_.className, keyword);
    // The list is read again from the table; once the last keyword is gone, the panel hides.
    updateSuggestions();
}

void MyAppBar::setSearchText(const QString& text)
{
    // The field and the page's string must stay equal, so code that changes the search goes
    // through here. It does not notify the page: the caller does that once its flags are set.
    field_->setText(text);
    *options_.edtControl = text;
}

void MyAppBar::redraw()
{
    if (!hasSearch())
        return;
    title_->setVisible(!searchOpen_);
    field_->setVisible(searchOpen_);
    clear_->setVisible(clearShown_);
    search_->setShowsSecond(searchOpen_);
    search_->setToolTip(searchOpen_ ? QStringLiteral("بستن جستجو") : QStringLiteral("جستجو"));
    // In a window narrower than kNarrowWidth an open search takes the room of the page's buttons;
    // they return when it closes or the window widens.
    const bool roomy = Common::getScreenWidth(this) >= kNarrowWidth;
    for (QAbstractButton* button : options_.btns) {
        if (button != nullptr)
            button->setVisible(roomy || !searchOpen_);
    }
    updateSuggestions();
}

void MyAppBar::updateSuggestions()
{
    if (!hasSearch())
        return;
    QStringList keywords;
    // The table is asked only when the list could be shown: suggestions are allowed and nothing is
    // typed. The result is cut to kMaxKeywords.
    if (suggestionsAllowed_ && field_->text().isEmpty())
        keywords = SearchTable::getKeyWords(options_.className).mid(0, SearchSuggestions::kMaxKeywords);
    if (!searchOpen_ || !field_->hasFocus() || keywords.isEmpty()) {
        if (suggestions_ != nullptr)
            suggestions_->hide();
        return;
    }
    // Made on first need, when the field has focus and the bar is thus already in its window. Its
    // parent is that window, so the panel can reach below the bar without being clipped.
    if (suggestions_ == nullptr) {
        suggestions_ = new SearchSuggestions({.onPick = [this](const QString& keyword) { pick(keyword); },
                                              .onForget = [this](const QString& keyword) { forget(keyword); }},
                                             window());
    }
    suggestions_->setContent(keywords, options_.className);
    suggestions_->showUnder(field_);
}

bool MyAppBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != field_)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
    // On leaving, the field no longer has focus when this runs, so the same call that shows the
    // panel on entry hides it here.
    case QEvent::FocusOut:
        updateSuggestions();
        break;
    case QEvent::MouseButtonPress:
        // A press is what allows the suggestions again after typing; gaining focus alone does not.
        suggestionsAllowed_ = true;
        updateSuggestions();
        break;
    case QEvent::KeyPress: {
        // With the panel hidden, every key goes to the field as usual.
        if (suggestions_ == nullptr || !suggestions_->isVisible())
            break;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            suggestions_->moveHighlight(key == Qt::Key_Up ? -1 : 1);
            return true;
        }
        // With nothing highlighted, Enter is left to the field. When a keyword is picked, true
        // keeps the key from the field, so it does not act a second time.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && suggestions_->highlighted() >= 0) {
            pick(suggestions_->highlightedKeyword());
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void MyAppBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The width decides whether the page's buttons fit beside an open search, and a visible panel
    // must be placed anew under the field.
    if (options_.type == 0)
        redraw();
}

QWidget* MyAppBar::pageOf(QWidget* widget)
{
    const MyNavi* navi = MyNavi::navi();
    if (navi == nullptr)
        return nullptr;
    const QList<QWidget*> pages = navi->pages();
    // The search starts at the widget itself, so a page passed in finds itself. Null means there
    // is no navigator or no ancestor is on its stack.
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (pages.contains(w))
            return w;
    }
    return nullptr;
}

void MyAppBar::closePageOf(QWidget* widget)
{
    QWidget* page = pageOf(widget);
    if (page == nullptr) {
        qWarning() << "MyAppBar: the widget is on no page of the stack";
        return;
    }
    // The navigator needs no test here: pageOf() returns a page only when there is one.
    MyNavi::navi()->closePage(page);
}

void MyAppBar::onBack()
{
    // A page's own handler replaces the closing, so a page that sets one must close itself when it
    // wants to.
    if (options_.onClose) {
        options_.onClose();
        return;
    }
    closePageOf(this);
}
