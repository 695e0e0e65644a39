#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

// Runs a test in another local time zone and restores the previous one.
class ZoneGuard {
public:
    explicit ZoneGuard(const QByteArray& zone) : previous_(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ZoneGuard()
    {
        if (previous_.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", previous_);
        tzset();
    }
    ZoneGuard(const ZoneGuard&) = delete;
    ZoneGuard& operator=(const ZoneGuard&) = delete;

private:
    QByteArray previous_;
};
