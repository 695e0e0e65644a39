#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QWidget;
struct HttpReply;

struct CheckUpdateOptions {
    // Also report a missing connection, a failed check and the absence of a newer
    // version, and ask again for a version that was declined.
    bool force_show_result = false;
    // Runs once the dialog has been shown or nothing is to be shown.
    std::function<void()> onFinished;
};

// Asks the maker's server for a newer version and, when the user accepts, downloads the
// installer into a private temporary folder and checks it before anything is run.
class Updater {
public:
    static inline const QString installerName = QStringLiteral("new_version.exe");
    static inline const QString lastCheckVersionKey = QStringLiteral("lastCheckVersion");

    static void checkUpdate(QWidget* context, CheckUpdateOptions options = {});
    // Returns at once; the wait overlay covers the window while the file arrives.
    static void downloadNewVersionWindows(QWidget* context, const QString& link);

    // Only a download from the configured server host, over https (plain http only
    // where the configured server itself is a loopback one).
    static bool isAllowedLink(const QUrl& link);
    // The folder the installer goes to: made for this user alone; empty when it cannot be.
    static QString installerFolder();
    static QString installerPath();
    // "درحال دریافت اطلاعات...", a line break and the whole percentage received.
    static QString progressText(qint64 received, qint64 total);
    // Whether the installer's signature and signing certificate check out. No verifier of
    // Windows installers is built into this program, so no file passes.
    static bool verifyInstaller(const QString& path);

private:
    static void onReply(QWidget* context, const HttpReply& reply, const CheckUpdateOptions& options);
};
