#pragma once

#include <QString>

// The name of the system the program runs on, as it shows it.
class MyPlatform {
public:
    static QString platformAsString()
    {
#if defined(Q_OS_WIN)
        return QStringLiteral("WINDOWS");
#elif defined(Q_OS_MACOS)
        return QStringLiteral("MACOS");
#else
        return QStringLiteral("LINUX");
#endif
    }
    static QString platformAsStringFa()
    {
#if defined(Q_OS_WIN)
        return QStringLiteral("ویندوز");
#elif defined(Q_OS_MACOS)
        return QStringLiteral("مک");
#else
        return QStringLiteral("لینوکس");
#endif
    }
};
