#include "app/ActivityMain.h"

#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/MainTabs.h"
#include "kit/DisplayPrefs.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/TintedIcon.h"
#include "core/Clock.h"
#include "core/Common.h"
#include "kit/MyColors.h"

namespace {

void fillBackground(QWidget* widget, const QColor& color)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
}

QToolButton* tabButtonFor(int index)
{
    auto* button = new QToolButton;
    button->setText(MainTabs::label(index));
    button->setToolTip(MainTabs::label(index));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(24, 24));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    button->setFont(DisplayPrefs::font(12 * DisplayPrefs::fontFactor(), QFont::Normal));
    return button;
}

} // namespace

ActivityMain::ActivityMain(int tab, QWidget* parent)
    : Activity(parent)
    , currentTab_(std::clamp(tab, 0, MainTabs::count - 1))
{
    setLayoutDirection(Qt::RightToLeft);
    fillBackground(this, MyColors::bg_light());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pageArea_ = new QVBoxLayout;
    pageArea_->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(pageArea_, 1);

    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("mainTabBar"));
    fillBackground(bar, MyColors::bg_white());
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 4, 4, 4);
    for (int i = 0; i < MainTabs::count; ++i) {
        QToolButton* button = tabButtonFor(i);
        connect(button, &QToolButton::clicked, this, [this, i] { selectTab(i); });
        barLayout->addWidget(button);
        tabs_.append(button);
    }
    layout->addWidget(bar);

    auto* back = new QShortcut(QKeySequence(Qt::Key_Back), this);
    back->setContext(Qt::WidgetWithChildrenShortcut);
    connect(back, &QShortcut::activated, this, &ActivityMain::backRequest);

    showTabPage();
    paintTabs();
}

QToolButton* ActivityMain::tabButton(int index) const
{
    return index >= 0 && index < tabs_.size() ? tabs_[index] : nullptr;
}

void ActivityMain::selectTab(int index)
{
    if (index < 0 || index >= MainTabs::count)
        return;
    if (index != currentTab_) {
        currentTab_ = index;
        showTabPage();
    }
    redraw();
}

void ActivityMain::redraw()
{
    paintTabs();
    if (page_ != nullptr)
        page_->update();
    update();
}

void ActivityMain::showTabPage()
{
    // The tab that was left goes with its state; the new one loads as when first opened.
    if (page_ != nullptr) {
        pageArea_->removeWidget(page_);
        page_->hide();
        page_->deleteLater();
    }
    page_ = MainTabs::createPage(currentTab_, {.redrawMain = [guard = QPointer<ActivityMain>(this)] {
                                     if (guard != nullptr)
                                         guard->redraw();
                                 }});
    pageArea_->addWidget(page_);
    page_->show();
}

void ActivityMain::paintTabs()
{
    for (int i = 0; i < tabs_.size(); ++i) {
        const bool selected = i == currentTab_;
        const QColor color = selected ? MyColors::color_primary() : MyColors::text_gray();
        QToolButton* button = tabs_[i];
        button->setChecked(selected);
        button->setIcon(MainTabs::icon(i, selected, color));
        // The selected tab shows by its colour and solid icon, not by a pressed frame.
        button->setStyleSheet(
            QStringLiteral("QToolButton { border: none; background: transparent; color: %1; }").arg(color.name()));
    }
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
