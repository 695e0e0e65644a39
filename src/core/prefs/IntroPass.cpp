/*
 * Keeps one text for the whole device under a fixed preference name, whichever account is logged
 * in.
 */
#include "core/prefs/IntroPass.h"

#include "core/prefs/MyPreferences.h"

namespace {
const QString kKey = QStringLiteral("intro_pass");
}

QString IntroPass::get()
{
    return MyPreferences::getString(kKey);
}

void IntroPass::set(const QString& password)
{
    MyPreferences::setString(kKey, password);
}
