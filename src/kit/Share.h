#pragma once

#include <QString>

// Handing things to the user's other programs: a text goes into a new e-mail, a file
// is shown in its folder.
class Share {
public:
    static bool text(const QString& subject, const QString& body);
    static bool file(const QString& path);
};
