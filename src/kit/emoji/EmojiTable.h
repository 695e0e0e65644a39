#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One emoji of the table: the character sequence, its English name in lower case, and
// its five skin-tone variants from light to dark (empty when it has none).
struct Emoji {
    QString text{};
    QString name{};
    QStringList tones{};

    // tone 0 is the plain emoji, 1 to 5 the variants; an emoji without tones ignores it.
    QString withTone(int tone) const;
};

// The emoji the user can pick, in eight groups: faces and people, animals, food,
// activities, travel, objects, symbols, flags. Built into the program from Unicode's
// emoji list and read once.
class EmojiTable {
public:
    static constexpr int groupCount = 8;
    static constexpr int toneCount = 5;

    static const EmojiTable& shared();

    const QList<Emoji>& group(int index) const;
    // Emoji whose name holds every word of the text, case ignored, in table order.
    QList<Emoji> search(const QString& text) const;
    // The table entry whose plain or toned form is the text; nullptr when none.
    const Emoji* find(const QString& text) const;

    // The group's Persian name and the emoji that stands for it on the category bar.
    static QString groupTitle(int index);
    static QString groupIcon(int index);
    // The font that draws emoji in colour.
    static QString fontFamily();

private:
    EmojiTable();
    QList<QList<Emoji>> groups_;
};
