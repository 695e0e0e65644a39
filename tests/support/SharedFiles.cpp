/*
 * The installed callback captures this object, so the destructor replaces it with an empty one.
 */
#include "support/SharedFiles.h"

#include "kit/Share.h"

SharedFiles::SharedFiles()
{
    Share::setSheet([this](const QStringList& paths) { shares_.append(paths); });
}

SharedFiles::~SharedFiles()
{
    Share::setSheet({});
}
