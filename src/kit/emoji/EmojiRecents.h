#pragma once

#include <QStringList>

// The emoji picked last on this device, newest first, kept in a device preference.
class EmojiRecents {
public:
    static constexpr int maxCount = 28;
    static inline const QString prefKey = QStringLiteral("emoji_recents");

    static QStringList list();
    // Puts the emoji first, dropping an earlier pick of it and the oldest beyond the limit.
    static void add(const QString& emoji);
};
