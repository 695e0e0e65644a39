#pragma once

#include <QString>

// The platform name the program reports and shows.
class MyPlatform {
public:
    static QString platformAsString() { return QStringLiteral("WINDOWS"); }
    static QString platformAsStringFa() { return QStringLiteral("ویندوز"); }
};
