/*
 * Takes the old value and whether there was one before overwriting it, so an empty variable is
 * restored as empty, not removed.
 */
#include "support/ScopedEnv.h"

#include <QtGlobal>

ScopedEnv::ScopedEnv(const char* name, const QByteArray& value)
    : name_(name)
    , previous_(qgetenv(name))
    , hadValue_(qEnvironmentVariableIsSet(name))
{
    qputenv(name_, value);
}

ScopedEnv::~ScopedEnv()
{
    if (hadValue_)
        qputenv(name_, previous_);
    else
        qunsetenv(name_);
}
