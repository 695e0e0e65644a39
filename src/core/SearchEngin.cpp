/*
 * Rates records against typed text by adding points for exact, whole-query and single-word
 * matches, and marks matches for display. The typed text is first cut to its limits, then
 * normalised and split into words once when a Query is built; scoring only reads that state, so
 * one Query serves a whole list. Marking works on the texts as given, without the cut or the
 * normalising.
 */
#include "core/SearchEngin.h"

#include "core/Common.h"
#include "core/Test.h"

#include <QStringList>

#include <algorithm>
#include <optional>

QString SearchEngin::boundedQuery(const QString& search)
{
    QString bounded = search.left(MAX_LENGTH);
    // Not half a character at the cut.
    if (bounded.size() < search.size() && bounded.back().isHighSurrogate())
        bounded.chop(1);
    // Only the blank U+0020 separates words. The cut falls where word 33 starts, so the result
    // keeps 32 words and the blanks after them.
    int words = 0;
    for (qsizetype i = 0; i < bounded.size(); ++i) {
        const bool starts = bounded[i] != u' ' && (i == 0 || bounded[i - 1] == u' ');
        if (starts && ++words > MAX_WORDS)
            return bounded.left(i);
    }
    return bounded;
}

int SearchEngin::scoreItem(const QString& name, const QString& typed, const ScoreOptions& options)
{
    return Query(typed).score(name, options);
}

// The later initialisers read search_, so it must stay declared before blank_ and query_ in the
// class.
SearchEngin::Query::Query(const QString& typed)
    : search_(boundedQuery(typed))
    , blank_(search_.trimmed().isEmpty())
    , query_(Common::normalizeFull(search_))
{
    const QChar space(u' ');
    for (const QString& rawPiece : query_.split(space)) {
        const QString piece = rawPiece.trimmed();
        if (piece.isEmpty())
            continue;
        const QString lower = piece.toLower();
        const QString latin = Common::faToEn(piece);
        // A lone half of a surrogate pair could match inside a full character of the name, whose
        // lowered form may differ, so such words get no shortcut.
        const bool whole = std::none_of(piece.cbegin(), piece.cend(), [](QChar c) { return c.isSurrogate(); });
        pieces_.append({.text = piece,
                        .lower = lower,
                        .latin = latin,
                        .between = space + piece + space,
                        .before = piece + space,
                        .after = space + piece,
                        .ownLower = whole && lower == piece,
                        .ownLatin = whole && latin == piece,
                        .wholeQuery = piece == query_});
    }
}

int SearchEngin::Query::score(const QString& name, const ScoreOptions& options) const
{
    const QString& barcode = options.barcode;
    const QString& details = options.details;
    // Must come before the comparisons: past it search_ is not blank, so an empty name or barcode
    // cannot count as an exact match.
    if (blank_)
        return 0;
    if (name.trimmed().isEmpty() && barcode.trimmed().isEmpty() && details.trimmed().isEmpty())
        return 0;

    int score = 0;
    if (name == search_)
        score += 3000;
    if (barcode == search_)
        score += 3000;

    const QString normName = Common::normalizeFull(name);
    const QString latinBarcode = Common::faToEn(barcode);
    if (normName == query_)
        score += 1100;
    if (latinBarcode == query_)
        score += 1100;
    const bool inQuery = normName.contains(query_);
    if (inQuery)
        score += 100;
    // A name equal to the typed text already has 3000 + 1100 + 100 = 4200, so its words are not
    // examined.
    if (score > 4000)
        return score;

    // Made only when a word needs them: toLower and faToEn map each character on its own, so
    // where the name holds a word that is its own lowered or Latin form, so do theirs (faToEn
    // empties only the whole text "null").
    std::optional<QString> lowerName;
    std::optional<QString> latinName;
    // With the word "ab" as the whole query and a normalised name "ab cd", the start gives 100,
    // "ab " 40, the word 30 and its lowered form 30, on top of the 100 for the query.
    for (const Piece& piece : pieces_) {
        const bool inName = piece.wholeQuery ? inQuery : normName.contains(piece.text);
        if (inName) {
            if (normName.startsWith(piece.text))
                score += 100;
            if (normName.contains(piece.between))
                score += 40;
            if (normName.contains(piece.before))
                score += 40;
            if (normName.contains(piece.after))
                score += 40;
            score += 30;
        }
        if (inName && piece.ownLower)
            score += 30;
        else if ((lowerName ? *lowerName : lowerName.emplace(normName.toLower())).contains(piece.lower))
            score += 30;
        if (inName && piece.ownLatin && normName != QLatin1StringView("null"))
            score += 30;
        else if ((latinName ? *latinName : latinName.emplace(Common::faToEn(normName))).contains(piece.latin))
            score += 30;
        if (!barcode.isEmpty() && latinBarcode.contains(piece.latin))
            score += 20;
        if (!details.isEmpty() && details.contains(piece.text))
            score += 20;
    }
    return score;
}

QString SearchEngin::markMatches(const QString& text, const QString& search)
{
    // An empty search would be found at every position without moving `from`, and the loop would
    // never end.
    if (search.isEmpty())
        return text;
    QString marked;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(search, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(search, from, Qt::CaseInsensitive)) {
        // The marked part is taken from the text, not the search, so its case survives: "ab" in
        // "Abcab" marks "Ab" and "ab" and keeps "c" between them.
        marked += text.mid(from, at - from) + Test::red(text.mid(at, search.size()));
        from = at + search.size();
    }
    return marked + text.mid(from);
}
