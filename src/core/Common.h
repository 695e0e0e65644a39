#pragma once

#include <QIcon>
#include <QList>
#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>

#include "core/FormFields.h"

class QObject;
class QWidget;
struct HttpReply;

struct WaitOptions {
    bool canselable = true;
    bool showCircleProgress = true;
};
struct EmptyUiOptions {
    QString title = QStringLiteral("موردی یافت نشد");
    QWidget* extraWidget = nullptr;
};
struct TryAgainOptions {
    QIcon icon;             // null: an error outline
    QString page_title;
};

// Shared static operations used across the program. Each block groups one concern, and
// its body lives in the lowest layer that has what it needs: texts and numbers here in
// core, server requests in net (CommonNet.cpp), pages and overlays in kit (CommonKit.cpp).
class Common {
public:
    // Digits and number texts.
    static QString faToEn(const QString& text);
    static QString enToFa(const QString& text);
    static QString faToEnOnlyNum(const QString& text);
    static QString getOnlyNum(const QString& text);
    static QString getDoubleString(const QString& text);
    static bool isInt(const std::optional<QString>& text);
    static qint64 getSumIntegerNumbers(qint64 n);

    // Exact money arithmetic: each operand counts as the decimal its shortest text shows.
    static double sum(const QList<double>& values);
    // The same, for terms written out in place: no list is made.
    static double sum(std::initializer_list<double> values);
    static double sum2(double a, double b);
    static double multiply(double a, double b);
    static double devide(double a, double b);

    // Text checks and clean-ups of forms.
    static QString normalizeFull(const QString& text);
    static QString validateFileName(const QString& text);
    static QString clearString(const QString& text);
    static QString findIllegalChars(const QString& text);
    static bool isCardNumValid(const QString& text);
    static bool isUserNameValid(const QString& text);
    // Persian text telling how long ago a moment (milliseconds since the epoch) was.
    static QString timeDifferent(qint64 milli);

    // Pages, overlays and the window (kit).
    // Puts the text on the clipboard without the bold, small and red spans, then says so.
    static void copyToClipboard(const QString& text);
    // The size of the window that holds the page (the program's window when page is null,
    // or when the page is still being made and has none).
    static int getScreenWidth(const QWidget* page);
    static int getScreenHeight(const QWidget* page);
    // The one wait overlay; while it is up a second call only replaces its message.
    static void wait(QWidget* page, const QString& text, const WaitOptions& options = {});
    static void dismissWait();
    // The short message at the bottom of the window, one event later.
    static void showSnackBar(const QString& text, const QIcon& icon);
    // Pushes the page on the application-wide stack; onResume runs once after it closed.
    static void openActivity(QWidget* page, std::function<void()> onResume = {});
    // The main page on its first tab, or the logged-out start page, becomes the only page.
    static void closeAllOpenMainPage(QWidget* page);
    static void closeAllOpenMustLogin(QWidget* page);
    // Closes the top page, then says the user may not open it.
    static void closeNoPermission();
    // A row of a page's column that holds `child` in its middle at its own width.
    static QWidget* centred(QWidget* child);
    // Page bodies shown in place of content.
    static QWidget* emptyUi(const EmptyUiOptions& options = {});
    static QWidget* noPermissionUi();
    static QWidget* loading_screen(const QString& text);
    static QWidget* tryAgain(const QString& message, std::function<void()> retry, const TryAgainOptions& options = {});

    // Server requests (net; handel_connection_error shows a dialog, so it is kit's).
    // The fields every request starts with, in the order the server reads them; a new
    // map on each call, to which the caller adds `action` and its own fields.
    static FormFields params();
    // The version sent as `version` and `version_name`; the splash page sets it at start.
    static void setVersion(int code, const QString& name);
    // For every reply whose status is not 200: a time-out (408) or a failure (600) shows
    // nothing, any other status the retry-later message with its code.
    static void handel_connection_error(const HttpReply& reply);
    // Whether the server answers; `done` is skipped when `context` is gone first.
    static void isConnectingToInternet(QObject* context, std::function<void(bool)> done);
    static void serverPing(QObject* context, std::function<void(qint64)> done);
    static QString serverPingAsString(qint64 milliseconds);
    // Sets the device model text that params() sends.
    static void getDeviceModel();
};
