/*
 * Reads the emoji from a tab-separated resource into groups and finds them by group, by words of
 * the name or by character sequence. The first call of shared() does the reading. The table is
 * const from then on, so references from group() and pointers from find() stay valid while the
 * program runs.
 */
#include "kit/emoji/EmojiTable.h"

#include <QDebug>
#include <QFile>
#include <QTextStream>

QString Emoji::withTone(int tone) const
{
    // Tone 3 is entry 2 of the list. The size check also sends emoji without variants back to the
    // plain form.
    if (tone < 1 || tone > tones.size())
        return text;
    return tones.at(tone - 1);
}

const EmojiTable& EmojiTable::shared()
{
    static const EmojiTable table;
    return table;
}

EmojiTable::EmojiTable()
    : groups_(groupCount)
{
    QFile file(QStringLiteral(":/emoji/emoji.tsv"));
    // Without the resource the eight groups stay empty, and lookups simply find nothing.
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "the emoji table is missing from the program";
        return;
    }
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(u'\t');
        if (fields.size() < 3)
            continue;
        const int group = fields.at(0).toInt();
        if (group < 0 || group >= groupCount)
            continue;
        // A line holds the group, the sequence and the name, then optionally five variants. With
        // any count other than eight fields the emoji is kept without tones.
        const QStringList tones = fields.size() == 3 + toneCount ? fields.mid(3) : QStringList();
        // search() lowers the query and then compares case-sensitively, so the names must be in
        // lower case here.
        groups_[group].append({fields.at(1), fields.at(2).toLower(), tones});
    }
}

const QList<Emoji>& EmojiTable::group(int index) const
{
    // The method returns a reference, so an index out of range needs an empty list that outlives
    // the call.
    static const QList<Emoji> none;
    return index >= 0 && index < groups_.size() ? groups_.at(index) : none;
}

QList<Emoji> EmojiTable::search(const QString& text) const
{
    const QStringList words = text.toLower().split(u' ', Qt::SkipEmptyParts);
    QList<Emoji> found;
    if (words.isEmpty())
        return found;
    for (const QList<Emoji>& group : groups_)
        for (const Emoji& emoji : group) {
            // Words may stand in any order and match inside longer words: "fac cat" finds "cat
            // face".
            const bool all = std::all_of(words.begin(), words.end(),
                                         [&](const QString& word) { return emoji.name.contains(word); });
            if (all)
                found.append(emoji);
        }
    return found;
}

const Emoji* EmojiTable::find(const QString& text) const
{
    for (const QList<Emoji>& group : groups_)
        for (const Emoji& emoji : group)
            if (emoji.text == text || emoji.tones.contains(text))
                return &emoji;
    return nullptr;
}

QString EmojiTable::groupTitle(int index)
{
    static const QStringList titles{
        QStringLiteral("شکلکها و افراد"), QStringLiteral("حیوانات و طبیعت"), QStringLiteral("خوراکی و نوشیدنی"),
        QStringLiteral("فعالیتها"),       QStringLiteral("سفر و مکانها"),    QStringLiteral("اشیا"),
        QStringLiteral("نمادها"),         QStringLiteral("پرچمها")};
    return titles.value(index);
}

QString EmojiTable::groupIcon(int index)
{
    static const QStringList icons{QStringLiteral("😀"), QStringLiteral("🐻"), QStringLiteral("🍔"),
                                   QStringLiteral("⚽"), QStringLiteral("🚗"), QStringLiteral("💡"),
                                   QStringLiteral("🔣"), QStringLiteral("🏁")};
    return icons.value(index);
}

QString EmojiTable::fontFamily()
{
    return QStringLiteral("Noto Color Emoji");
}
