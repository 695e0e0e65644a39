#include "app/ActivityMain.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/MainTabs.h"
#include "kit/BareColumn.h"
#include "kit/DisplayPrefs.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/TintedIcon.h"
#include "core/Clock.h"
#include "core/Common.h"
#include "kit/MyColors.h"

namespace {

QToolButton* tabButtonFor(int index)
{
    auto* button = new QToolButton;
    button->setText(MainTabs::label(index));
    button->setToolTip(MainTabs::label(index));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setCheckable(true);
    // Reached by Tab, not taken by a tap: a tap replaces the page anyway.
    button->setFocusPolicy(Qt::TabFocus);
    button->setIconSize(QSize(24, 24));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    button->setFont(DisplayPrefs::font(12 * DisplayPrefs::fontFactor(), QFont::Medium));
    return button;
}

QColor blend(const QColor& over, const QColor& under, qreal amount)
{
    const auto mix = [amount](int a, int b) { return qRound(a * amount + b * (1 - amount)); };
    return QColor(mix(over.red(), under.red()), mix(over.green(), under.green()), mix(over.blue(), under.blue()));
}

} // namespace

ActivityMain::ActivityMain(int tab, QWidget* parent)
    : Activity(parent)
    , currentTab_(std::clamp(tab, 0, MainTabs::count - 1))
    , pageArea_(keep(new QWidget))
    , bar_(keep(new QWidget))
{
    MyColors::setBackground(this, MyColors::bg_light());

    bar_->setObjectName(QStringLiteral("mainTabBar"));
    MyNavi::keepSnacksAbove(bar_);
    MyColors::setBackground(bar_, MyColors::bg_white());
    auto* barLayout = new QHBoxLayout(bar_);
    barLayout->setContentsMargins(4, 4, 4, 4);
    for (int i = 0; i < MainTabs::count; ++i) {
        QToolButton* button = tabButtonFor(i);
        button->installEventFilter(this);
        connect(button, &QToolButton::clicked, this, [this, i] { selectTab(i); });
        barLayout->addWidget(button);
        tabs_.append(button);
    }

    auto* back = new QShortcut(QKeySequence(Qt::Key_Back), this);
    back->setContext(Qt::WidgetWithChildrenShortcut);
    connect(back, &QShortcut::activated, this, &ActivityMain::backRequest);

    BareColumn::fill(pageArea_);
    showTabPage();
    refresh();
}

QWidget* ActivityMain::frame()
{
    paintTabs();
    auto* page = new QWidget;
    QVBoxLayout* layout = BareColumn::fill(page);
    layout->addWidget(pageArea_, 1);
    layout->addWidget(bar_);
    // Whoever hands the page the keyboard hands it to the tab's page.
    page->setFocusProxy(pageArea_);
    return page;
}

void ActivityMain::showEvent(QShowEvent* event)
{
    Activity::showEvent(event);
    // On screen for the first time: the tab's page takes the keyboard, so its keys work.
    if (focusWidget() == nullptr && page_ != nullptr)
        page_->setFocus(Qt::OtherFocusReason);
}

QToolButton* ActivityMain::tabButton(int index) const
{
    return index >= 0 && index < tabs_.size() ? tabs_[index] : nullptr;
}

void ActivityMain::selectTab(int index)
{
    if (index < 0 || index >= MainTabs::count)
        return;
    // The keyboard stays where the user has it: on the bar it follows the chosen tab;
    // elsewhere a new tab's page gets it, so that page's keys work at once.
    const bool onBar = tabs_.contains(qobject_cast<QToolButton*>(QApplication::focusWidget()));
    if (onBar)
        tabs_[index]->setFocus(Qt::TabFocusReason);
    if (index != currentTab_) {
        currentTab_ = index;
        showTabPage();
        if (!onBar)
            page_->setFocus(Qt::OtherFocusReason);
    }
    paintTabs();
}

void ActivityMain::showTabPage()
{
    // The tab that was left goes with its state; the new one loads as when first opened.
    // The page changes inside its kept area, so the tab bar keeps the keyboard it has.
    if (page_ != nullptr) {
        pageArea_->layout()->removeWidget(page_);
        page_->hide();
        page_->deleteLater();
    }
    page_ = MainTabs::createPage(currentTab_, {.redrawMain = guarded([this] { draw(); })});
    pageArea_->layout()->addWidget(page_);
    pageArea_->setFocusProxy(page_);
    page_->show();
}

QColor ActivityMain::tabColor(bool selected)
{
    // Both read at 4.5:1 or better on the bar, in either theme.
    const QColor bar = MyColors::bg_white();
    if (selected)
        return MyColors::isColorDark(bar) ? MyColors::color_attention() : MyColors::color_primary();
    return blend(MyColors::text_black(), bar, 0.65);
}

void ActivityMain::paintTabs()
{
    QColor focus = MyColors::text_black();
    focus.setAlpha(22);
    for (int i = 0; i < tabs_.size(); ++i) {
        const bool selected = i == currentTab_;
        const QColor color = tabColor(selected);
        QToolButton* button = tabs_[i];
        button->setChecked(selected);
        button->setIcon(MainTabs::icon(i, selected, color));
        // The selected tab shows by its colour and solid icon, not by a pressed frame.
        button->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 8px; background: transparent;"
                                             " color: %1; } QToolButton:focus { background: %2; }")
                                  .arg(color.name(), focus.name(QColor::HexArgb)));
    }
}

bool ActivityMain::eventFilter(QObject* watched, QEvent* event)
{
    const qsizetype index = tabs_.indexOf(qobject_cast<QToolButton*>(watched));
    if (index < 0 || event->type() != QEvent::KeyPress)
        return Activity::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        selectTab(int(index));
        return true;
    }
    if (key != Qt::Key_Left && key != Qt::Key_Right)
        return Activity::eventFilter(watched, event);
    // The bar runs right to left: the left arrow goes to the next tab, round at the ends.
    const bool forward = (key == Qt::Key_Left) == (layoutDirection() == Qt::RightToLeft);
    const int next = int((index + (forward ? 1 : MainTabs::count - 1)) % MainTabs::count);
    selectTab(next);
    return true;
}

bool ActivityMain::exitAllowed() const
{
    // Exit stays allowed for two seconds after a refused request; reading the clock
    // instead of arming a timer keeps overlapping windows from cutting each other short.
    return lastRefusedBack_.has_value() && Clock::nowMilli() - *lastRefusedBack_ <= kExitWindowMs;
}

void ActivityMain::backRequest()
{
    if (exitAllowed()) {
        if (MyNavi* navi = MyNavi::navi())
            navi->closePage(this);
        return;
    }
    lastRefusedBack_ = Clock::nowMilli();
    Common::showSnackBar(QStringLiteral("برای خروج، دوباره دکمه بازگشت را بزنید."),
                         QIcon(TintedIcon::pixmap(MyIcons::login(), MyColors::text_always_white(), 20)));
}
