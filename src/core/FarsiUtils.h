#pragma once

#include <QString>

// Alphabetical order as a Persian reader expects it.
class FarsiUtils {
public:
    // Negative when a sorts before b, 0 when alike, positive otherwise.
    static int comparePersianSmart(const QString& a, const QString& b);

private:
    static QString normalize(const QString& text);
};
