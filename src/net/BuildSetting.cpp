/*
 * Reads a setting from the environment, falling back to the built-in text when the variable is
 * unset or empty.
 */
#include "net/BuildSetting.h"

QString BuildSetting::value(const char* name, const char* builtIn)
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? QString::fromUtf8(builtIn) : value;
}

QString BuildSetting::base(const char* name, const char* builtIn)
{
    QString host = value(name, builtIn);
    // Strips repeated slashes too: "host//" becomes "host".
    while (host.endsWith(u'/'))
        host.chop(1);
    return host;
}
