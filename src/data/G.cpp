#include "data/G.h"

#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "core/Common.h"

#include <QDir>
#include <QStandardPaths>

#include <algorithm>

int G::selected_theme_id = 0;

namespace {

// The user name becomes a folder name: only a valid, non-empty one.
QString accountName(const G::UserOptions& options)
{
    const QString user = options.current_username.isEmpty() ? Login::getLoginUserName() : options.current_username;
    if (user.isEmpty() || !Common::isUserNameValid(user)) {
        if (!user.isEmpty())
            qWarning() << "G: a user name that is not usable as a folder name was refused";
        return {};
    }
    return user;
}

// `sub` under `base`, or empty when it would leave it.
QString under(const QString& base, const QString& sub)
{
    const QString path = QDir::cleanPath(base + sub) + u'/';
    return path.startsWith(base) && path.size() > base.size() ? path : QString();
}

} // namespace

QString G::dir()
{
    const QString home = qEnvironmentVariable("FENDREL_HOME");
    const QString root = home.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) : home;
    return QDir::cleanPath(root + QStringLiteral("/Fendrel/app")) + u'/';
}

QString G::userDir(const UserOptions& options)
{
    const QString user = accountName(options);
    return user.isEmpty() ? QString() : under(dir(), QStringLiteral("user/") + user);
}

QString G::dbDir(const UserOptions& options)
{
    const QString base = userDir(options);
    return base.isEmpty() ? QString() : base + QStringLiteral("db/");
}

QString G::imgDir(const UserOptions& options)
{
    const QString base = userDir(options);
    return base.isEmpty() ? QString() : base + QStringLiteral("image/");
}

QString G::docsDir()
{
    const QString base = userDir();
    return base.isEmpty() ? QString() : base + QStringLiteral("docs/");
}

QString G::PROFILE()
{
    const QString base = userDir();
    return base.isEmpty() ? QString() : base + QStringLiteral("profile.jpg");
}

int G::minDecimal()
{
    // Asked for every amount on screen: read again only once the preferences changed.
    thread_local quint64 version = 0;
    thread_local int places = 2;
    const quint64 now = MyPreferences::version();
    if (now == version)
        return places;
    const QString name = Login::getLoginUserName() + QStringLiteral("minDecimal");
    // The settings field holds one digit; a damaged preference asking for millions of
    // places would stall every amount on screen.
    places = int(std::clamp<qint64>(MyPreferences::getPrefrences().getInt(name).value_or(2), 0, 9));
    version = now;
    return places;
}
