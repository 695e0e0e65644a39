/*
 * Points FENDREL_HOME at the temporary folder, then restores the earlier value, treating an empty
 * one as unset.
 */
#include "support/TempHome.h"

void TempHome::SetUp()
{
    ASSERT_TRUE(dir_.isValid());
    previous_ = qgetenv("FENDREL_HOME");
    qputenv("FENDREL_HOME", dir_.path().toUtf8());
}

void TempHome::TearDown()
{
    if (previous_.isEmpty())
        qunsetenv("FENDREL_HOME");
    else
        qputenv("FENDREL_HOME", previous_);
}
