#pragma once

#include <QString>

// Right-to-left text puts a number's leading minus on the right of its digits ("1,500-"):
// where a text is drawn, each signed number in it is isolated left to right, so its minus
// shows before its digits. Values never carry the marks; only what is drawn does.
class SignedNumbers {
public:
    static QString leftToRight(const QString& text);
};
