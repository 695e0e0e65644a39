#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Handing things to the user's other programs: a text goes into a new e-mail, files are
// shown in their folder.
class Share {
public:
    static bool text(const QString& subject, const QString& body);
    static bool file(const QString& path);
    // Several files handed over at once, in their order: the folders that hold them open.
    // False when one of them is not there.
    static bool files(const QStringList& paths);

    // Where files go in place of the platform (tests); an empty sheet gives them back to it.
    using Sheet = std::function<void(const QStringList& paths)>;
    static void setSheet(Sheet sheet);
};
