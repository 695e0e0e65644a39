/*
 * Describes the machine in one line of text, which load() builds and text() hands out as a copy; a
 * mutex guards the shared string, so the two may run on different threads.
 */
#include "net/DeviceModel.h"

#include <QMutex>
#include <QSysInfo>
#include <QThread>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

QMutex modelMutex;
QString model;

qint64 physicalMemoryMegabytes()
{
#ifdef Q_OS_WIN
    MEMORYSTATUSEX status{};
    // GlobalMemoryStatusEx fails unless the size is filled in first.
    status.dwLength = sizeof(status);
    return GlobalMemoryStatusEx(&status) ? static_cast<qint64>(status.ullTotalPhys / (1024 * 1024)) : 0;
#else
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf gives -1 on failure, which becomes 0 here; 2097152 pages of 4096 bytes give 8192.
    return pages > 0 && pageSize > 0 ? static_cast<qint64>(pages) * pageSize / (1024 * 1024) : 0;
#endif
}

void setText(const QString& text)
{
    const QMutexLocker lock(&modelMutex);
    model = text;
}

} // namespace

QString DeviceModel::text()
{
    const QMutexLocker lock(&modelMutex);
    return model;
}

void DeviceModel::load()
{
    // Cleared first, so a reader during the gathering gets an empty text, not one from an earlier
    // load.
    setText({});
    setText(format(QSysInfo::machineHostName(), QThread::idealThreadCount(), physicalMemoryMegabytes()));
}

QString DeviceModel::format(const QString& computerName, int cores, qint64 ramMegabytes)
{
    return QStringLiteral("Windows %1 -  core:%2- ram:%3").arg(computerName).arg(cores).arg(ramMegabytes);
}
