/*
 * Static helpers shared by pages and server requests. Text helpers turn Persian typing into Latin
 * numbers and back, passing through withoutNull and latinDigits; the arithmetic goes through
 * ExactDecimal and leaves infinities to plain doubles. The page helpers build ready-made bodies
 * and act on the one MyNavi stack, checking first that it is installed. Request fields come from
 * params(), which reads the version that setVersion() stored, so setVersion() has to run before
 * the first request.
 */
#include "tools/Common.h"

#include "tools/Clock.h"
#include "tools/ExactDecimal.h"
#include "tools/Test.h"
// ADDED (page stack, overlays and page bodies)
#include "UI/KitIcons.h"
#include "UI/MyAppBar.h"
#include "UI/MyBtn.h"
#include "UI/MyNavi.h"
#include "UI/MyText.h"
#include "UI/ProgressCircle.h"
#include "UI/SnackBar.h"
#include "UI/TintedIcon.h"
#include "UI/wait_dialog/Waiting.h"
#include "tools/MyColors.h"
#include "tools/MyIcons.h"
#include "tools/MyPopup.h"
#include "marketer/Access.h"
// ADDED (server requests)
#include "Login/Login.h"
#include "tools/Connectivity.h"
#include "tools/CustomHttpClient.h"
#include "tools/DeviceModel.h"

#include <QMutex>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <QClipboard>
#include <QGuiApplication>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString kNull = QStringLiteral("null");

// Only the exact text "null" becomes empty; "Null" or a padded "null " stays as it is.
QString withoutNull(const QString& text)
{
    return text == kNull ? QString() : text;
}

// Persian (U+06F0…) and Arabic-Indic (U+0660…) digits to Latin.
QString latinDigits(QString text, char16_t zero)
{
    // The ten digits of a script are contiguous, so the distance from its zero is the value:
    // U+06F5 less U+06F0 is 5, giving '5'.
    for (QChar& c : text) {
        if (c.unicode() >= zero && c.unicode() <= zero + 9)
            c = QChar(u'0' + (c.unicode() - zero));
    }
    return text;
}

constexpr char16_t kPersianZero = 0x06F0;
constexpr char16_t kArabicZero = 0x0660;

} // namespace

QString Common::faToEn(const QString& text)
{
    QString s = withoutNull(text);
    // The zero-width non-joiner and the two direction marks are invisible but would make a number
    // unparsable.
    s.remove(QChar(0x200C)).remove(QChar(0x200F)).remove(QChar(0x200E));
    s = latinDigits(latinDigits(s, kPersianZero), kArabicZero);
    // The minus sign and the en and em dashes all become a hyphen, the only form number parsing
    // takes.
    s.replace(QChar(0x2212), u'-').replace(QChar(0x2013), u'-').replace(QChar(0x2014), u'-');
    // The Arabic decimal separator becomes a dot; the Arabic thousands separator and the Arabic
    // comma become a Latin comma, which getDoubleString later drops.
    s.replace(QChar(0x066B), u'.');
    s.replace(QChar(0x066C), u',').replace(QChar(0x060C), u',');
    return s;
}

QString Common::enToFa(const QString& text)
{
    QString s = withoutNull(text);
    for (QChar& c : s) {
        // Only digits and the comma change; a decimal dot stays Latin, and faToEn turns the result
        // back.
        if (c >= u'0' && c <= u'9')
            c = QChar(kPersianZero + (c.unicode() - u'0'));
        else if (c == u',')
            c = QChar(0x066C);
    }
    return s;
}

QString Common::faToEnOnlyNum(const QString& text)
{
    // Converts Persian digits alone: Arabic-Indic digits, separators and invisible marks pass
    // through, unlike in faToEn.
    return latinDigits(withoutNull(text), kPersianZero);
}

QString Common::getOnlyNum(const QString& text)
{
    // Marks typed in Persian survive as their Latin form; the same marks typed in
    // Latin are dropped, as is everything else that is not a digit.
    QString s = faToEn(text);
    // Walks the original text but removes from the converted copy. In "۱۲٫۵" the Persian separator
    // is no longer in the copy, so "12.5" remains; in "12.5" the dot is found and removed, leaving
    // "125".
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            s.remove(c);
    }
    return s;
}

QString Common::getDoubleString(const QString& text)
{
    QString s = faToEn(text);
    s.remove(QChar(0x202C)).remove(QChar(0x202D));
    s.remove(QStringLiteral("&quot"));
    // Thousands separators go before the slash, typed as a decimal mark, turns into a dot:
    // "1,250/5" gives "1250.5".
    s.remove(u',').remove(QChar(0x066C)).remove(u'"');
    s.replace(u'/', u'.').replace(QChar(0x066B), u'.');
    return s;
}

bool Common::isInt(const std::optional<QString>& text)
{
    if (!text)
        return false;
    bool ok = false;
    // Spaces around the number are allowed; an empty text, a fraction such as "12.5" or a value
    // beyond 64 bits is not an integer.
    text->trimmed().toLongLong(&ok, 10);
    return ok;
}

qint64 Common::getSumIntegerNumbers(qint64 n)
{
    // Negative numbers come back unchanged too.
    if (n <= 9)
        return n;
    qint64 sum = 0;
    // One pass, not repeated down to a single digit: 18 gives 8 + 1 = 9, but 99 gives 18.
    for (; n > 9; n /= 10)
        sum += n % 10;
    return sum + n;
}

double Common::sum(const QList<double>& values)
{
    ExactDecimal total;
    double plain = 0;
    bool infinite = false;
    for (const double v : values) {
        if (std::isnan(v))
            continue;
        // Once an infinity is met the exact total is abandoned, yet the plain sum goes on, so that
        // a later opposite infinity still yields NaN.
        infinite = infinite || std::isinf(v);
        plain += v;
        if (!infinite)
            total += ExactDecimal::fromDouble(v);
    }
    // An infinite element has no decimal: the plain sum says ±inf (or NaN for both).
    return infinite ? plain : total.toDouble();
}

double Common::sum2(double a, double b)
{
    // NaN counts as 0 here, as in sum(), so one missing amount does not spoil the total.
    a = std::isnan(a) ? 0 : a;
    b = std::isnan(b) ? 0 : b;
    if (std::isinf(a) || std::isinf(b))
        return a + b;
    return (ExactDecimal::fromDouble(a) + ExactDecimal::fromDouble(b)).toDouble();
}

double Common::multiply(double a, double b)
{
    a = std::isnan(a) ? 0 : a;
    b = std::isnan(b) ? 0 : b;
    // Infinities have no exact decimal and follow the floating-point rules: infinity times 0 is
    // NaN.
    if (std::isinf(a) || std::isinf(b))
        return a * b;
    return (ExactDecimal::fromDouble(a) * ExactDecimal::fromDouble(b)).toDouble();
}

double Common::devide(double a, double b)
{
    // Unlike in sum2 and multiply, NaN is not replaced by 0 but passes into the result. The check
    // precedes the zero test, so infinity over 0 stays infinite while 5 over 0 gives 0.
    if (!std::isfinite(a) || !std::isfinite(b))
        return a / b;
    // A zero divisor (an empty quantity, a zero rate) shows as 0 rather than stopping the page.
    if (b == 0)
        return 0;
    return ExactDecimal::divide(ExactDecimal::fromDouble(a), ExactDecimal::fromDouble(b));
}

// Text checks and clean-ups of forms.

QString Common::normalizeFull(const QString& text)
{
    QString s = text;
    // Arabic yeh, alef maksura and yeh with hamza become Persian yeh, so that one word typed on
    // different keyboards compares equal.
    for (const char16_t c : {u'\u064A', u'\u0649', u'\u0626'})
        s.replace(QChar(c), QChar(u'\u06CC'));
    // Arabic kaf and its isolated and initial presentation forms become Persian kaf.
    for (const char16_t c : {u'\u0643', u'\uFED9', u'\uFEDB'})
        s.replace(QChar(c), QChar(u'\u06A9'));
    // Hamza and madda are dropped from waw and alef. This loses spelling, so the result suits
    // comparing and searching rather than display.
    s.replace(QChar(u'\u0624'), QChar(u'\u0648'));
    for (const char16_t c : {u'\u0625', u'\u0623', u'\u0622'})
        s.replace(QChar(c), QChar(u'\u0627'));
    return s.trimmed();
}

QString Common::validateFileName(const QString& text)
{
    // The dot is in the list, so an extension must be added after this call: "a b.txt" becomes
    // "a_b_txt".
    static const QString bad = QStringLiteral("[]\\.'<>*/|?\":");
    QString name = text;
    for (QChar& c : name) {
        // Control characters and line breaks are refused in Windows file names too.
        if (bad.contains(c) || c.isSpace() || c.category() == QChar::Other_Control)
            c = u'_';
    }
    // Device names are refused by Windows even with an extension added.
    static const QStringList reserved = [] {
        QStringList names{QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"), QStringLiteral("NUL")};
        for (int i = 1; i <= 9; ++i)
            names << QStringLiteral("COM%1").arg(i) << QStringLiteral("LPT%1").arg(i);
        return names;
    }();
    // An empty name becomes "_" and "con" becomes "con_", so the result is never empty.
    if (name.isEmpty() || reserved.contains(name, Qt::CaseInsensitive))
        name += u'_';
    return name;
}

namespace {
// Shared by clearString, which removes these characters, and findIllegalChars, which reports one,
// so both agree on what is refused.
const QString kIllegalChars = QStringLiteral("\"'|\\;<>{}");
}

QString Common::clearString(const QString& text)
{
    QString s = text;
    for (const QChar c : kIllegalChars)
        s.remove(c);
    return s;
}

QString Common::findIllegalChars(const QString& text)
{
    // Searches in the order of the list, not of the text: "a<b|c" reports "|". An empty result
    // means nothing illegal was found.
    for (const QChar c : kIllegalChars) {
        if (text.contains(c))
            return QString(c);
    }
    return {};
}

bool Common::isCardNumValid(const QString& text)
{
    // Cards are often written in groups, so hyphens and spaces go first; they would shift the
    // positions counted below.
    const QString digits = QString(text).remove(u'-').remove(u' ');
    qint64 sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        qint64 value = Test::tInt(QString(digits.at(i)));
        // Counted from the left, the 1st, 3rd, ... digits are doubled.
        if (i % 2 == 0) {
            // A doubled digit is at most 18, so one digit sum brings it back to a single digit.
            // For "83", 8 doubles to 16 and counts as 7; with 3 that makes 10, which passes.
            // Counting from the left agrees with the Luhn rule for an even number of digits, such
            // as 16.
            value *= 2;
            if (value >= 10)
                value = getSumIntegerNumbers(value);
        }
        sum += value;
    }
    return sum % 10 == 0;
}

bool Common::isUserNameValid(const QString& text)
{
    // ASCII letters, digits and underscore only, so Persian letters fail; an empty text passes, as
    // all_of holds over no characters.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
    });
}

QString Common::timeDifferent(qint64 milli)
{
    qint64 d = 0;
    // A stored time at the bottom of the range reads as long ago instead of wrapping round.
    if (__builtin_sub_overflow(Clock::nowMilli(), milli, &d))
        d = std::numeric_limits<qint64>::max();
    // A time in the future gives a negative difference and also reads as a moment ago.
    if (d < 60000)
        return QStringLiteral("چند لحظه پیش");
    // Each step divides with truncation and is reached only when the smaller unit is full: 150
    // minutes fails the minute test and reads as 2 hours.
    if (d / 60000 < 60)
        return QString::number(d / 60000) + QStringLiteral(" دقیقه پیش");
    if (d / 3600000 < 24)
        return QString::number(d / 3600000) + QStringLiteral(" ساعت پیش");
    const qint64 days = d / 86400000;
    // Yesterday means 24 to 48 hours ago, not the previous calendar day.
    if (days == 1)
        return QStringLiteral("دیروز");
    if (days < 30)
        return QString::number(days) + QStringLiteral(" روز پیش");
    // From 360 to 364 days this reads twelve months, until a whole year has passed.
    if (days < 365)
        return QString::number(d / 2592000000LL) + QStringLiteral(" ماه پیش");
    return QString::number(d / 31536000000LL) + QStringLiteral(" سال پیش");
}

void Common::copyToClipboard(const QString& text)
{
    QString plain = text;
    // The closing marks are spelled with two slashes; a mark closed with a single slash would stay
    // in the copied text.
    for (const char* tag : {"<bold>", "<//bold>", "<small>", "<//small>", "<red>", "<//red>"})
        plain.remove(QLatin1String(tag));
    QGuiApplication::clipboard()->setText(plain);
    showSnackBar(QStringLiteral("متن مورد نظر کپی شد."), MyIcons::copy(MyColors::text_always_white(), 20));
}

namespace {
const QWidget* windowOf(const QWidget* page)
{
    // Without a page the main window's size is used; before the page stack exists there is no
    // window, and the callers return 0.
    if (page != nullptr)
        return page->window();
    return MyNavi::navi() != nullptr ? MyNavi::navi()->window() : nullptr;
}
}

int Common::getScreenWidth(const QWidget* page)
{
    // Measures the window the page stands in, not the monitor, so the value changes as the user
    // resizes.
    const QWidget* window = windowOf(page);
    return window != nullptr ? window->width() : 0;
}

int Common::getScreenHeight(const QWidget* page)
{
    const QWidget* window = windowOf(page);
    return window != nullptr ? window->height() : 0;
}

// ADDED (page stack, overlays and page bodies)
namespace {

// A whole page: the title bar, whose back arrow closes the page, over the body.
QWidget* pageWithBar(const QString& title, QWidget* body, const QColor& background)
{
    auto* page = new QWidget;
    page->setLayoutDirection(Qt::RightToLeft);
    // A plain widget does not paint its palette's window colour by itself; without this the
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
    // The stretch gives the body the height left under the bar; the layout also makes the page the
    // parent of both.
    column->addWidget(body, 1);
    return page;
}

// The picture (180 high) with a centred text under it, centred in a column.
QWidget* pictureWithText(const QString& picture, const QString& text, QWidget* extra)
{
    auto* body = new QWidget;
    body->setLayoutDirection(Qt::RightToLeft);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(10, 10, 10, 10);
    column->addStretch(1);
    const QPixmap image(picture);
    // A picture that cannot be loaded is left out, and the text still shows.
    if (!image.isNull()) {
        auto* view = new QLabel;
        view->setPixmap(image.scaledToHeight(180, Qt::SmoothTransformation));
        view->setAlignment(Qt::AlignCenter);
        column->addWidget(view);
    }
    auto* caption = new MyText(text, MyTextOptions{.align = Qt::AlignCenter});
    caption->setAlignment(Qt::AlignCenter);
    column->addWidget(caption);
    if (extra != nullptr) {
        column->addSpacing(20);
        column->addWidget(extra, 0, Qt::AlignHCenter);
    }
    // Matches the stretch at the top, which keeps the content vertically centred.
    column->addStretch(1);
    return body;
}

} // namespace

void Common::wait(QWidget* page, const QString& text, const WaitOptions& options)
{
    // There is one shared overlay, so dismissWait() needs no handle and hides it whichever page
    // asked for it.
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
        // The caller hands the page over: with no stack to take it, it is deleted here, so it must
        // not be used after this call.
        delete page;
        return;
    }
    navi->push(page, std::move(onResume));
}

namespace {

void becomeOnlyPage(const std::function<QWidget*()>& make, const char* role)
{
    MyNavi* navi = MyNavi::navi();
    // Checked before make() runs, so no page is built that nothing would own; the role serves the
    // log line only.
    if (navi == nullptr || !make) {
        qWarning() << "Common: cannot open the" << role << "page";
        return;
    }
    navi->removeAll(make());
}

} // namespace

void Common::closeAllOpenMainPage(QWidget*)
{
    becomeOnlyPage(MyNavi::knownPages().main, "main");
}

void Common::closeAllOpenMustLogin(QWidget*)
{
    becomeOnlyPage(MyNavi::knownPages().mustLogin, "start");
}

void Common::closeNoPermission()
{
    // The page is popped first, so the message appears over the page below it.
    if (MyNavi::navi() != nullptr)
        MyNavi::navi()->pop();
    MyPopup::message(QStringLiteral("دسترسی محدود"), {.desc = QStringLiteral("دسترسی به این بخش محدود میباشد.")});
}

QWidget* Common::emptyUi(const EmptyUiOptions& options)
{
    // Returns a bare body without a title bar, for placing inside an existing page.
    return pictureWithText(QStringLiteral(":/images/not_found.png"), options.title, options.extraWidget);
}

QWidget* Common::noPermissionUi()
{
    QWidget* page = pageWithBar(QString(), Access::noPermissionUiSmall(), MyColors::bg_light());
    // A plain widget takes no keyboard focus by default; this lets the page receive it by tab or
    // click.
    page->setFocusPolicy(Qt::StrongFocus);
    return page;
}

QWidget* Common::loading_screen(const QString& text)
{
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->addStretch(1);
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
    // An option without an icon falls back to the error outline.
    glyph->setPixmap(TintedIcon::pixmap(options.icon.isNull() ? KitIcons::errorOutline() : options.icon,
                                        MyColors::text_black(), 16));
    row->addWidget(glyph);
    row->addWidget(new MyText(message));
    row->addStretch(1);
    column->addLayout(row);
    column->addSpacing(10);
    column->addWidget(new MyBtn(std::move(retry), Test::bold(QStringLiteral("تلاش دوباره")),
                                MyBtnOptions{.icon = KitIcons::refresh(), .type = 3}),
                      0, Qt::AlignHCenter);
    column->addStretch(1);
    return pageWithBar(options.page_title, body, MyColors::bg_gray());
}

// ADDED (server requests)
namespace {

// Guards the code and the name as a pair, so a request cannot carry the number of one version with
// the name of another.
QMutex versionMutex;
int versionCode = 0;
QString versionName;

} // namespace

FormFields Common::params()
{
    int code = 0;
    QString name;
    {
        // Copies both values in a short scope, so the lock is already released when Login and
        // DeviceModel are called below.
        const QMutexLocker lock(&versionMutex);
        code = versionCode;
        name = versionName;
    }
    FormFields fields;
    fields.set(QStringLiteral("charset"), QStringLiteral("utf8mb4"));
    fields.set(QStringLiteral("contentType"), QStringLiteral("text"));
    fields.set(QStringLiteral("app"), QStringLiteral("fendrel"));
    fields.set(QStringLiteral("language"), QStringLiteral("fa"));
    fields.set(QStringLiteral("release_for"), QStringLiteral("ir"));
    fields.set(QStringLiteral("platform"), QStringLiteral("windows"));
    // Until setVersion() has run, this sends "0" and the name is empty.
    fields.set(QStringLiteral("version"), QString::number(code));
    fields.set(QStringLiteral("version_name"), name);
    fields.set(QStringLiteral("shop_code"), Login::getLoginShopCode());
    fields.set(QStringLiteral("token"), Login::getToken());
    fields.set(QStringLiteral("device_model"), DeviceModel::text());
    return fields;
}

void Common::setVersion(int code, const QString& name)
{
    const QMutexLocker lock(&versionMutex);
    versionCode = code;
    versionName = name;
}

void Common::handel_connection_error(const HttpReply& reply)
{
    // Timeouts and failed connections show nothing here, so a caller that wants a message for them
    // must show its own.
    if (reply.statusCode == HttpReply::timedOut || reply.statusCode == HttpReply::failed)
        return;
    MyPopup::message(QStringLiteral("خطا"),
                     {.desc = QStringLiteral("لطفا دقایقی بعد دوباره تلاش کنید.") + QStringLiteral(" .Code: ")
                          + QString::number(reply.statusCode)});
}

void Common::isConnectingToInternet(QObject* context, std::function<void(bool)> done)
{
    // The answer arrives through the callback, not as a return value.
    Connectivity::isReachable(context, std::move(done));
}

void Common::serverPing(QObject* context, std::function<void(qint64)> done)
{
    Connectivity::ping(context, std::move(done));
}

QString Common::serverPingAsString(qint64 milliseconds)
{
    // Zero or a negative time stands for no connection. The upper bounds below are inclusive: 100
    // is excellent, 101 good, 1000 medium and 1001 weak.
    if (milliseconds <= 0)
        return QStringLiteral("قطع");
    if (milliseconds <= 100)
        return Test::green(QStringLiteral("(عالی)"));
    if (milliseconds <= 300)
        return Test::green(QStringLiteral("(خوب)"));
    if (milliseconds <= 1000)
        return QStringLiteral("(متوسط)");
    return Test::red(QStringLiteral("ضعیف"));
}

void Common::getDeviceModel()
{
    // Returns nothing despite the name; the text itself is read from DeviceModel in params().
    DeviceModel::load();
}
