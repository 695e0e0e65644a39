#pragma once

#include <QString>

// The start password: four characters kept enciphered in the device preferences; an
// empty text means none is set. Everything that asks whether a start password is set
// reads it here (the settings page's introPass among them).
class IntroPass {
public:
    static QString get();
    static void set(const QString& password);
};
