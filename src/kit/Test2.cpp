/*
 * Passes the field's current text to the matching reader of Test.
 */
#include "kit/Test2.h"

#include "core/Test.h"

#include <QLineEdit>

double Test2::getDouble(const QLineEdit& field)
{
    return Test::tDouble(field.text());
}

qint64 Test2::getInt(const QLineEdit& field)
{
    return Test::tInt(field.text());
}
