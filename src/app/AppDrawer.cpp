/*
 * Builds the side menu in one pass and afterwards only refreshes it. The builder functions called
 * by the constructor create the widgets and keep pointers to those that change later; redraw()
 * then fills these from the stored theme and the Login state, and uses the pointers unchecked, so
 * it has to come after the builders. Taps either change the theme or the account, which runs the
 * holder's callback, or close the menu and open something else. Switching accounts goes through
 * startLogin(), which closes the account database, so the callback is what opens it again.
 */
#include "app/AppDrawer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/S.h"
#include "core/Test.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/Access.h"
#include "data/AccountData.h"
#include "data/DBHelper.h"
#include "data/G.h"
#include "data/sync/Sync.h"
#include "kit/AnimatedClipRect.h"
#include "kit/AnimatedIconButton.h"
#include "kit/LinkOpener.h"
#include "kit/MyColors.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyIcons.h"
#include "kit/MyImageView.h"
#include "kit/MyListTile.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyText.h"
#include "kit/TintedIcon.h"
#include "net/MakerLinks.h"
#include "net/Updater.h"
#include "net/VersionChanges.h"

namespace {

const QString kThemeKey = QStringLiteral("selected_theme");
constexpr int kSlideMs = 250;

// The system the program runs on, as the version line names it.
QString systemName()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("WINDOWS");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("MACOS");
#else
    // Any system other than Windows and macOS ends up with this name, since the choice is made by
    // the preprocessor at build time.
    return QStringLiteral("LINUX");
#endif
}

QColor white()
{
    return MyColors::text_always_white();
}

// The defaults let a caller name just the options that differ, as in {.bold = true}.
struct WhiteTextOptions {
    Qt::Alignment align = Qt::AlignLeading;
    bool bold = false;
    int maxLength = 0;
};

MyText* whiteText(const QString& text, qreal size, const WhiteTextOptions& options = {})
{
    auto* label = new MyText(text, {.align = options.align,
                                    .bold = options.bold,
                                    .color = white(),
                                    .height = 0.0,
                                    .max_lenght = options.maxLength,
                                    .size = size});
    // Keeps each text on one line, so a long name cannot wrap and make its row taller.
    label->setWordWrap(false);
    return label;
}

QWidget* divider()
{
    auto* line = new QFrame;
    line->setFixedHeight(1);
    // Alpha 0.15 becomes 38 of 255, hex 26. HexArgb writes that alpha into the style sheet; the
    // default form of name() would drop it and draw a solid line.
    QColor color = white();
    color.setAlphaF(0.15);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(color.name(QColor::HexArgb)));
    return line;
}

// A flat button that holds other controls; they leave its taps to it.
QPushButton* holder(const QString& name, QLayout* content)
{
    auto* button = new QPushButton;
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; text-align: right; }"
                                         "QPushButton:hover, QPushButton:focus { background: rgba(255, 255, 255, 20); }"));
    // setLayout() makes the widgets of the layout children of the button, so it has to come before
    // findChildren(), which would otherwise find none. Widgets added to the layout after this call
    // are not covered and need the mouse attribute set on their own, as redraw() does for the
    // picture.
    button->setLayout(content);
    for (QWidget* child : button->findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A QPushButton takes its size hint from its own text and icon and not from a layout set on
    // it. Without this minimum a button without text could be squeezed lower than the controls
    // inside it.
    button->setMinimumHeight(content->sizeHint().height());
    return button;
}

// A circular picture with the person icon while there is none.
MyImageView* picture(const QString& path, int size)
{
    auto* view = new MyImageView(path, {.circle_mode = true, .icon = MyIcons::person(white(), 24), .size = size});
    view->setFixedSize(size, size);
    return view;
}

// Reads the preference on each call, so a change made by toggleTheme() is seen at once. A theme
// that was never stored counts as 0, which shows the sun; any other number shows the moon.
int storedTheme()
{
    return int(MyPreferences::getPrefrences().getInt(kThemeKey).value_or(0));
}

} // namespace

AppDrawer::AppDrawer(std::function<void()> callback, QWidget* parent)
    : QFrame(parent)
    , callback_(std::move(callback))
{
    setObjectName(QStringLiteral("appDrawer"));
    // Set before the rows are built; child widgets inherit it, so the first item of each row
    // stands at the right.
    setLayoutDirection(Qt::RightToLeft);
    MyColors::setBackground(this, MyColors::color_primary_dark());

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("drawerContent"));
    content->setAttribute(Qt::WA_TranslucentBackground);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 8);
    column->setSpacing(0);
    column->addWidget(header());
    column->addSpacing(16);
    column->addWidget(accountBlockRow());
    column->addWidget(buildAccountList());
    column->addSpacing(10);
    column->addWidget(divider());
    column->addWidget(entries());
    // Takes the spare height when the menu is taller than its content, which pushes the credit and
    // the foot to the bottom. When there is no spare height the stretch shrinks to nothing and the
    // fixed 20 pixels below still separate the two blocks.
    column->addStretch(1);
    column->addSpacing(20);
    column->addWidget(credit());
    column->addWidget(divider());
    column->addWidget(foot());

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Clears the scroll area, its viewport and the content widget, so that the drawer's own
    // background colour shows through them.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    scroll->setWidget(content);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    redraw();
}

AppDrawer* AppDrawer::open(std::function<void()> callback)
{
    MyNavi* navi = MyNavi::navi();
    if (navi == nullptr) {
        qWarning() << "AppDrawer: no window to open the side menu in";
        return nullptr;
    }
    auto* drawer = new AppDrawer(std::move(callback));
    navi->showDialog(drawer, {.place = DialogPlace::Start});
    // The final place is known only once showDialog() has positioned the menu, so it is read here
    // and not before.
    const QPoint end = drawer->pos();
    // The menu starts one full width outside its place. With a width of 304 it starts 304 pixels
    // to the right in a right-to-left window and 304 to the left otherwise.
    const int away = navi->layoutDirection() == Qt::RightToLeft ? drawer->width() : -drawer->width();
    // The drawer is the parent of the animation, so deleting the menu in the middle of the slide
    // deletes the animation too; a slide that runs to its end deletes itself.
    auto* slide = new QPropertyAnimation(drawer, "pos", drawer);
    slide->setDuration(kSlideMs);
    slide->setEasingCurve(QEasingCurve::OutCubic);
    slide->setStartValue(end + QPoint(away, 0));
    slide->setEndValue(end);
    slide->start(QAbstractAnimation::DeleteWhenStopped);
    return drawer;
}

bool AppDrawer::startLogin(const Account& account)
{
    // The caches and the open database belong to the account being left, so they go before the
    // Login values change.
    G::year_dispose();
    AccountData::close();
    G::currencyDispose();
    Login::setStoreName(account.storeName);
    Login::setLoginUserName(account.userName);
    Login::setLoginPassword(account.pass);
    Login::setShopCode(account.shop_code);
    Login::setToken(account.token);
    Login::setLogAsMarketer(account.isMarketer);
    // A staff member's rights come again from the server; until then none is granted.
    if (account.isMarketer)
        Access::setAllPermitonsDeny();
    // Comes last because the folders and the database are prepared for the account that Login now
    // names. A false result does not put the previous Login values back.
    return DBHelper::createFoldersAndDB();
}

QSize AppDrawer::sizeHint() const
{
    // The width is fixed, whatever the texts need; only the height follows the content.
    return {kWidth, QFrame::sizeHint().height()};
}

QList<QAbstractButton*> AppDrawer::accountRows() const
{
    // Finds the rows by the object name that fillAccounts() gives them, so the two names must stay
    // equal. The add button has another name and is left out.
    return accounts_->findChildren<QAbstractButton*>(QStringLiteral("accountRow"));
}

QWidget* AppDrawer::header()
{
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(whiteText(S::app_name(), 22, {.bold = true}));
    line->addStretch(1);
    theme_ = new AnimatedIconButton(MyIcons::sun(white()), MyIcons::moon(white()), 24, {.swapMs = 360, .turns = 0.5});
    theme_->setObjectName(QStringLiteral("themeSwitch"));
    theme_->setShowsSecond(storedTheme() != 0, false);
    connect(theme_, &QAbstractButton::clicked, this, &AppDrawer::toggleTheme);
    line->addWidget(theme_);
    return row;
}

QWidget* AppDrawer::accountBlockRow()
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* pictureLine = new QHBoxLayout;
    pictureLine->setContentsMargins(0, 0, 0, 0);
    // redraw() swaps the picture inside this layout, so the button around it and its click
    // connection stay the same.
    picture_ = pictureLine;
    pictureLine->addStretch(1);
    auto* profile = holder(QStringLiteral("profilePicture"), pictureLine);
    // The layout holds only a stretch at this point, so the button cannot take its size from a
    // picture and gets the picture's 60 pixels directly.
    profile->setFixedSize(60, 60);
    // The role is looked up at the tap and not when the menu is built; while it is empty,
    // openPage() does nothing.
    connect(profile, &QPushButton::clicked, this, [this] { openPage(MyNavi::knownPages().viewAccount); });
    profile_ = profile;
    column->addWidget(profile_);

    auto* names = new QVBoxLayout;
    names->setContentsMargins(0, 4, 0, 4);
    names->setSpacing(4);
    // Both names start empty and get their text from redraw(), which also decides whether the
    // staff mark is visible.
    storeName_ = whiteText(QString(), 14, {.maxLength = 30});
    names->addWidget(storeName_);
    auto* userLine = new QHBoxLayout;
    userLine->setSpacing(6);
    userName_ = whiteText(QString(), 14);
    userLine->addWidget(userName_);
    staff_ = new QLabel;
    staff_->setPixmap(TintedIcon::pixmap(MyIcons::people(MyColors::color_attention()), MyColors::color_attention(), 16));
    userLine->addWidget(staff_);
    userLine->addStretch(1);
    names->addLayout(userLine);
    auto* block = holder(QStringLiteral("accountBlock"), names);
    connect(block, &QPushButton::clicked, this, [this] { openPage(MyNavi::knownPages().viewAccount); });
    block_ = block;

    toggle_ = new MyIconButtonSmall([this] { setAccountsOpen(!accountsOpen_); }, MyIcons::chevron_down(white(), 24));
    toggle_->setObjectName(QStringLiteral("accountsToggle"));
    toggle_->setIconSize(QSize(24, 24));

    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(block_, 1);
    line->addWidget(toggle_, 0, Qt::AlignVCenter);
    column->addLayout(line);
    return box;
}

QWidget* AppDrawer::buildAccountList()
{
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("accountList"));
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The account rows have a layout of their own, so fillAccounts() can empty it without touching
    // the add button below.
    accountRows_ = new QVBoxLayout;
    accountRows_->setSpacing(0);
    column->addLayout(accountRows_);
    column->addSpacing(10);

    auto* addLine = new QHBoxLayout;
    addLine->setContentsMargins(12, 0, 12, 0);
    addLine->setSpacing(8);
    auto* glyph = new QLabel;
    glyph->setPixmap(TintedIcon::pixmap(MyIcons::personAdd(white()), white(), 18));
    addLine->addWidget(glyph);
    addLine->addWidget(whiteText(S::add_other_account(), 12));
    addLine->addStretch(1);
    auto* add = holder(QStringLiteral("addAccount"), addLine);
    // Replaces the whole style sheet set by holder(), which is why the hover and focus rule is
    // repeated here next to the border.
    add->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 8px; background: transparent; }"
                                      "QPushButton:hover, QPushButton:focus { background: rgba(255, 255, 255, 20); }")
                           .arg(white().name()));
    add->setFixedHeight(40);
    connect(add, &QPushButton::clicked, this, &AppDrawer::addAccount);
    add_ = add;
    column->addWidget(add_);

    // Starts with the same false as accountsOpen_; from then on setAccountsOpen() changes both
    // together.
    accounts_ = new AnimatedClipRect(list, false, kOpenMs);
    return accounts_;
}

QWidget* AppDrawer::entries()
{
    // These roles are read while the menu is being built, so a role filled later appears only in
    // the next menu.
    const NaviPages& pages = MyNavi::knownPages();
    const std::tuple<QString, QIcon, std::function<QWidget*()>> all[] = {
        {S::settings(), MyIcons::settings(white()), pages.settings},
        {S::help_video(), MyIcons::help(white()), pages.helpVideo},
        {S::contact_suport(), MyIcons::headset(white()), pages.contactUs},
    };
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    bool first = true;
    for (const auto& [title, icon, make] : all) {
        if (!make)
            continue;
        // A line goes between two entries and one more after the last. With two filled roles the
        // result is entry, line, entry, line; with none the box stays empty, without a line.
        if (!first)
            column->addWidget(divider());
        first = false;
        // The function is copied into the lambda because the array it comes from is gone when this
        // method returns.
        auto* entry = new MyListTile(icon, title, [this, make = make] { openPage(make); }, {.color = white()});
        entry->setObjectName(QStringLiteral("drawerEntry"));
        column->addWidget(entry);
    }
    if (!first)
        column->addWidget(divider());
    return box;
}

QWidget* AppDrawer::credit()
{
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 4, 0, 8);
    column->setSpacing(4);
    auto* line = new QHBoxLayout;
    line->setSpacing(4);
    line->addStretch(1);
    line->addWidget(whiteText(QStringLiteral("طراحی شده با"), 12));
    auto* heart = new QLabel;
    heart->setPixmap(TintedIcon::pixmap(MyIcons::heart(MyColors::red()), MyColors::red(), 14));
    line->addWidget(heart);
    line->addWidget(whiteText(QStringLiteral("در Belkora"), 12));
    line->addStretch(1);
    column->addLayout(line);
    // Only the host is shown, while a tap opens the complete address.
    auto* address = whiteText(MakerLinks::makerSite().host(), 11, {.align = Qt::AlignCenter});
    column->addWidget(address);
    auto* button = holder(QStringLiteral("credit"), column);
    connect(button, &QPushButton::clicked, this, [] { LinkOpener::open(MakerLinks::makerSite()); });
    return button;
}

QWidget* AppDrawer::foot()
{
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 4, 0, 0);
    line->setSpacing(0);

    // Created before the rest of the row because its width is needed for the spacing at the other
    // end.
    update_ = new MyIconButtonSmall([this] { checkUpdate(); }, MyIcons::update(white(), 22));
    update_->setObjectName(QStringLiteral("checkUpdate"));
    update_->setIconSize(QSize(22, 22));
    // As wide as the update button at the other end, so the version line sits in the middle.
    line->addSpacing(update_->sizeHint().width());

    auto* textLine = new QHBoxLayout;
    textLine->setContentsMargins(0, 6, 0, 6);
    auto* text = new MyText(QStringLiteral("شماره نسخه: ") + Common::enToFa(VersionChanges::current().name) + u'\n'
                                + Test::small(QStringLiteral(" (") + systemName() + u')'),
                            {.align = Qt::AlignCenter, .color = white(), .size = 13});
    textLine->addWidget(text);
    auto* version = holder(QStringLiteral("versionLine"), textLine);
    connect(version, &QPushButton::clicked, this, [] { VersionChanges::showPopup(); });
    version_ = version;
    line->addWidget(version_, 1);
    // In right-to-left pages the last item of the row sits at its left end.
    line->addWidget(update_, 0, Qt::AlignVCenter);
    return row;
}

void AppDrawer::redraw()
{
    theme_->setShowsSecond(storedTheme() != 0);
    // Another account's picture needs a view of its own.
    while (QLayoutItem* item = picture_->takeAt(0)) {
        // Deleting a layout item does not delete its widget, so both are deleted. For the stretch,
        // widget() is null and the first delete does nothing.
        delete item->widget();
        delete item;
    }
    MyImageView* shown = picture(G::PROFILE(), 60);
    // The picture is part of the button that opens the account page.
    shown->setAttribute(Qt::WA_TransparentForMouseEvents);
    picture_->addWidget(shown);
    picture_->addStretch(1);
    storeName_->setText(Login::getLoginStoreName());
    userName_->setText(Login::getLoginUserName());
    staff_->setVisible(Login::isLogAsMarketer());
    fillAccounts();
}

void AppDrawer::fillAccounts()
{
    // The layout alternates spacings and rows; both kinds are removed, so repeated redraws do not
    // pile up gaps.
    while (QLayoutItem* item = accountRows_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QString loggedIn = Login::getLoginUserName();
    for (const Account& account : Login::getAccountsArray()) {
        // The logged-in account is already shown above the list, and a tap on it here would switch
        // to itself.
        if (account.userName == loggedIn)
            continue;
        auto* line = new QHBoxLayout;
        line->setContentsMargins(4, 5, 4, 5);
        line->setSpacing(12);
        line->addWidget(picture(QStringLiteral("@user_") + account.userName, 30));
        line->addWidget(whiteText(account.userName, 14));
        line->addStretch(1);
        auto* row = holder(QStringLiteral("accountRow"), line);
        // The button has no text of its own, only labels inside it, so the name is given to
        // accessibility tools here.
        row->setAccessibleName(account.userName);
        // Captures a copy of the account, since the loop variable does not outlive the loop.
        connect(row, &QPushButton::clicked, this, [this, account] { switchTo(account); });
        accountRows_->addSpacing(10);
        accountRows_->addWidget(row);
    }
}

void AppDrawer::setAccountsOpen(bool open)
{
    accountsOpen_ = open;
    accounts_->setOpen(open);
}

void AppDrawer::toggleTheme()
{
    PrefStore& prefs = MyPreferences::getPrefrences();
    const int theme = storedTheme();
    // Only the two known themes switch; another stored value stays as it is.
    if (theme == 0 || theme == 1) {
        // 1 - theme turns 0 into 1 and 1 into 0. The preference and the value in G change together
        // and before the callback, so the holder reloads with the new theme in both places.
        prefs.setInt(kThemeKey, 1 - theme);
        G::selected_theme_id = 1 - theme;
    }
    if (callback_)
        callback_();
    redraw();
}

void AppDrawer::switchTo(const Account& account)
{
    // Startup of a switch is refused while a sync is running, before anything is changed, because
    // startLogin() would close the database and replace the login under it.
    if (Sync::SyncProgressExist.load()) {
        MyPopup::message(S::attention(), {.desc = S::system_doing_sync_prosecc()});
        return;
    }
    Common::wait(this, QStringLiteral("دریافت اطلاعات..."));
    setAccountsOpen(false);
    redraw();
    // A failure is only logged and does not return early, so the wait notice is still dismissed
    // and the menu redrawn.
    if (!startLogin(account))
        qWarning() << "AppDrawer: the database of the account switched to could not be prepared";
    Common::dismissWait();
    redraw();
    // Runs after a failed preparation as well, since startLogin() has closed the previous database
    // in either case.
    if (callback_)
        callback_();
}

void AppDrawer::addAccount()
{
    // Adding an account is refused during a sync just as switching is, and the menu then stays
    // open.
    if (Sync::SyncProgressExist.load()) {
        MyPopup::message(S::attention(), {.desc = S::system_doing_sync_prosecc()});
        return;
    }
    // The login pages open on the stack, so the menu gives way to the choice first.
    if (MyNavi* navi = MyNavi::navi())
        navi->closeDialog(this);
    MyPopup::login();
}

void AppDrawer::checkUpdate()
{
    Common::wait(this, QStringLiteral("درحال بررسی بروزرسانی جدید..."));
    MyNavi* navi = MyNavi::navi();
    // The notice stays until the updater calls onFinished, so this method returns with it still
    // showing. Without a window the updater gets a null page.
    Updater::checkUpdate(navi != nullptr ? navi->currentPage() : nullptr,
                         {.force_show_result = true, .onFinished = [] { Common::dismissWait(); }});
}

void AppDrawer::openPage(const std::function<QWidget*()>& make)
{
    // With an empty role nothing happens and the menu stays open.
    if (!make)
        return;
    if (MyNavi* navi = MyNavi::navi())
        navi->closeDialog(this);
    Common::openActivity(make());
}
