/*
 * Gives Common its widget-building, page-opening and notice functions. The loading, retry and
 * no-permission pages are a body wrapped by pageWithBar, while the empty state is a bare body to
 * be placed inside a page. Opening or replacing pages goes through the stack that MyNavi::navi()
 * returns, and each such function copes with that stack not being installed. The builders return
 * widgets without a parent, so the caller must place them or delete them.
 */
#include "core/Common.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "kit/MyColors.h"
#include "core/Test.h"
#include "data/Access.h"
#include "kit/MyAppBar.h"
#include "kit/MyBtn.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyText.h"
#include "kit/ProgressCircle.h"
#include "kit/SnackBar.h"
#include "kit/TintedIcon.h"
#include "kit/Waiting.h"
#include "net/CustomHttpClient.h"


void Common::copyToClipboard(const QString& text)
{
    QString plain = text;
    // These exact markers are cut out, so the clipboard gets the text without its styling marks;
    // other text in angle brackets stays.
    for (const char* tag : {"<bold>", "<//bold>", "<small>", "<//small>", "<red>", "<//red>"})
        plain.remove(QLatin1String(tag));
    QGuiApplication::clipboard()->setText(plain);
    showSnackBar(QStringLiteral("متن مورد نظر کپی شد."), MyIcons::copy(MyColors::text_always_white(), 20));
}

namespace {
// Chooses the window whose size is reported for a page. isWindow() is also true for a new page
// that has no parent yet, so visibility is what tells such a page from a real open window. A null
// page is measured by the stack's window too.
const QWidget* windowOf(const QWidget* page)
{
    // A page still being made has no window yet: it is measured by the one it will open in,
    // so that it is not drawn a second time once it is there.
    const bool placed = page != nullptr && (!page->isWindow() || page->isVisible());
    // Without a page stack, an unplaced page falls back to its own window and a null page gives
    // null, which the two size getters turn into 0.
    if (placed || MyNavi::navi() == nullptr)
        return page != nullptr ? page->window() : nullptr;
    return MyNavi::navi()->window();
}
}

int Common::getScreenWidth(const QWidget* page)
{
    const QWidget* window = windowOf(page);
    return window != nullptr ? window->width() : 0;
}

int Common::getScreenHeight(const QWidget* page)
{
    const QWidget* window = windowOf(page);
    return window != nullptr ? window->height() : 0;
}

namespace {

// A whole page: the title bar, whose back arrow closes the page, over the body.
QWidget* pageWithBar(const QString& title, QWidget* body, const QColor& background)
{
    auto* page = new QWidget;
    page->setLayoutDirection(Qt::RightToLeft);
    // A plain child widget does not paint its palette's Window colour by itself; without this the
    // background set below would not show.
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, background);
    page->setPalette(palette);

    // The bar closes the page it stands on.
    auto* bar = new MyAppBar({.desc = title, .type = 1});

    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    // The stretch gives the body all the height the bar leaves.
    column->addWidget(body, 1);
    return page;
}

// The picture (180 high) with a centred text under it, centred in a column.
QWidget* pictureWithText(const QString& picture, const QString& text, QWidget* extra)
{
    // The stretches above and below the content share the spare height equally, which keeps the
    // group in the vertical middle.
    auto* body = new QWidget;
    body->setLayoutDirection(Qt::RightToLeft);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(10, 10, 10, 10);
    column->addStretch(1);
    const QPixmap image(picture);
    // A picture that cannot be loaded is skipped, leaving just the text. Scaling by height keeps
    // the proportions: 400 x 200 becomes 360 x 180.
    if (!image.isNull()) {
        auto* view = new QLabel;
        view->setPixmap(image.scaledToHeight(180, Qt::SmoothTransformation));
        view->setAlignment(Qt::AlignCenter);
        column->addWidget(view);
    }
    auto* caption = new MyText(text, MyTextOptions{.align = Qt::AlignCenter});
    caption->setAlignment(Qt::AlignCenter);
    column->addWidget(caption);
    // The extra widget is optional; once added, the column's parent owns it.
    if (extra != nullptr) {
        column->addSpacing(20);
        column->addWidget(extra, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    return body;
}

} // namespace

void Common::wait(QWidget* page, const QString& text, const WaitOptions& options)
{
    Waiting::shared().show(page, options.canselable, text, {.showCircleProgress = options.showCircleProgress});
}

void Common::dismissWait()
{
    Waiting::shared().hide();
}

void Common::showSnackBar(const QString& text, const QIcon& icon)
{
    SnackBar::showMessage(text, icon);
}

void Common::openActivity(QWidget* page, std::function<void()> onResume)
{
    MyNavi* navi = MyNavi::navi();
    if (navi == nullptr) {
        qWarning() << "Common::openActivity: the page stack is not installed";
        // The caller has handed the page over, so with no stack to take it, it is deleted here
        // rather than leaked. onResume is dropped without being called.
        delete page;
        return;
    }
    navi->push(page, std::move(onResume));
}

namespace {

// Replaces the whole stack with one new page. It takes a maker rather than a page, so nothing is
// built when there is no stack to receive it; an empty maker is logged and the open pages stay as
// they are.
void becomeOnlyPage(const std::function<QWidget*()>& make, const char* role)
{
    MyNavi* navi = MyNavi::navi();
    if (navi == nullptr || !make) {
        qWarning() << "Common: cannot open the" << role << "page";
        return;
    }
    navi->removeAll(make());
}

} // namespace

void Common::closeAllOpenMainPage(QWidget*)
{
    const auto& main = MyNavi::knownPages().main;
    // The maker is copied into the lambda and called with 0. When no main page is registered, an
    // empty function is passed on, which becomeOnlyPage reports instead of calling.
    becomeOnlyPage(main ? std::function<QWidget*()>([main] { return main(0); }) : nullptr, "main");
}

void Common::closeAllOpenMustLogin(QWidget*)
{
    becomeOnlyPage(MyNavi::knownPages().mustLogin, "start");
}

void Common::closeNoPermission()
{
    // The refused page is popped before the message opens. Without a stack just the message is
    // shown.
    if (MyNavi::navi() != nullptr)
        MyNavi::navi()->pop();
    MyPopup::message(QStringLiteral("دسترسی محدود"), {.desc = QStringLiteral("دسترسی به این بخش محدود میباشد.")});
}

QWidget* Common::emptyUi(const EmptyUiOptions& options)
{
    return pictureWithText(QStringLiteral(":/images/not_found.png"), options.title, options.extraWidget);
}

QWidget* Common::centred(QWidget* child)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The alignment keeps the child at its preferred width; without it the layout would stretch
    // the child across the row.
    layout->addWidget(child, 0, Qt::AlignHCenter);
    return row;
}

QWidget* Common::noPermissionUi()
{
    QWidget* page = pageWithBar(QString(), Access::noPermissionUiSmall(), MyColors::bg_light());
    // Lets the page itself take the keyboard focus, by Tab or by click.
    page->setFocusPolicy(Qt::StrongFocus);
    return page;
}

QWidget* Common::loading_screen(const QString& text)
{
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->addStretch(1);
    // The circle and the caption are centred as one group between two equal stretches.
    column->addWidget(new ProgressCircle, 0, Qt::AlignHCenter);
    column->addSpacing(20);
    auto* caption = new MyText(text, MyTextOptions{.align = Qt::AlignCenter, .color = MyColors::text_black()});
    caption->setAlignment(Qt::AlignCenter);
    column->addWidget(caption);
    column->addStretch(1);
    return pageWithBar(QString(), body, MyColors::bg_gray());
}

QWidget* Common::tryAgain(const QString& message, std::function<void()> retry, const TryAgainOptions& options)
{
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* glyph = new QLabel;
    // A null icon in the options means the error outline. Either glyph is tinted with the text
    // colour at size 16.
    glyph->setPixmap(TintedIcon::pixmap(options.icon.isNull() ? MyIcons::errorOutline() : options.icon,
                                        MyColors::text_black(), 16));
    row->addWidget(glyph);
    row->addWidget(new MyText(message));
    row->addStretch(1);
    column->addLayout(row);
    column->addSpacing(10);
    // retry is moved into the button, which runs it on a press; this function neither calls it nor
    // closes the page.
    column->addWidget(new MyBtn(std::move(retry), Test::bold(QStringLiteral("تلاش دوباره")),
                                MyBtnOptions{.icon = MyIcons::refresh(), .type = 3}),
                      0, Qt::AlignHCenter);
    column->addStretch(1);
    return pageWithBar(options.page_title, body, MyColors::bg_gray());
}

void Common::handel_connection_error(const HttpReply& reply)
{
    // A timeout and a failed request return without a message here. Any other status code opens
    // the popup, with the number at the end, as in ".Code: 500".
    if (reply.statusCode == HttpReply::timedOut || reply.statusCode == HttpReply::failed)
        return;
    MyPopup::message(QStringLiteral("خطا"),
                     {.desc = QStringLiteral("لطفا دقایقی بعد دوباره تلاش کنید.") + QStringLiteral(" .Code: ")
                          + QString::number(reply.statusCode)});
}
