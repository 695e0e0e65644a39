#include "data/G.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThread>

#include <algorithm>
#include <optional>

#include "core/Test.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/Settings.h"
#include "data/Year.h"

// The account's values that G reads from its database. Apart from the folders, so that the
// database engine and the table base, which need the folders and the year, sit below the
// table classes these values are read through.

namespace {

QMutex cacheMutex;
std::optional<int> cachedYear;
QString cachedCurrency;

QString selectedYearName()
{
    return QStringLiteral("selected_year_") + Login::getLoginUserName();
}

} // namespace

int G::year()
{
    {
        const QMutexLocker lock(&cacheMutex);
        if (cachedYear)
            return *cachedYear;
    }
    const QString stored = MyPreferences::getString(selectedYearName());
    qint64 year = stored.isEmpty() ? -1 : Test::tInt(stored);
    // Looked up outside the lock: seeding the first year forgets the selection.
    if (year < 0)
        year = Year::getLastYearId();
    const QMutexLocker lock(&cacheMutex);
    cachedYear = int(year);
    return *cachedYear;
}

void G::setYear(int year)
{
    MyPreferences::setString(selectedYearName(), QString::number(year));
    const QMutexLocker lock(&cacheMutex);
    cachedYear = year;
}

void G::year_dispose()
{
    const QString name = selectedYearName();
    MyPreferences::setString(name, QString());
    // A worker thread writes its own copy of the preferences; without this the
    // program's store would keep the old selection and write it back at its next change.
    QCoreApplication* const app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread())
        QMetaObject::invokeMethod(app, [name] { MyPreferences::setString(name, QString()); }, Qt::QueuedConnection);
    yearCacheClear();
}

void G::yearCacheClear()
{
    const QMutexLocker lock(&cacheMutex);
    cachedYear.reset();
}

bool G::yearCheck()
{
    yearCacheClear();
    const QString stored = MyPreferences::getString(selectedYearName());
    if (stored.isEmpty())
        return false;
    const qint64 selected = Test::tInt(stored);
    const QList<Year_i> years = Year::liveYears();
    // An account always holds a live year: none read says nothing, and the choice stays.
    if (years.isEmpty()
        || std::any_of(years.cbegin(), years.cend(), [selected](const Year_i& year) { return year.ID == selected; }))
        return false;
    year_dispose();
    return true;
}

QString G::yearQuery()
{
    return QStringLiteral(" AND year = ?");
}

QString G::currency()
{
    {
        const QMutexLocker lock(&cacheMutex);
        if (!cachedCurrency.isEmpty())
            return cachedCurrency;
    }
    QString word = Settings::getString(QStringLiteral("currency"), QString());
    if (word.isEmpty())
        word = QStringLiteral("تومان");
    const QMutexLocker lock(&cacheMutex);
    cachedCurrency = word;
    return word;
}

QString G::currencyParantez()
{
    return QStringLiteral(" (") + currency() + QStringLiteral(") ");
}

void G::currencyDispose()
{
    const QMutexLocker lock(&cacheMutex);
    cachedCurrency.clear();
}
