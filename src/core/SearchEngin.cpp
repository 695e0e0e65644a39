#include "core/SearchEngin.h"

#include "core/Common.h"
#include "core/Test.h"

#include <QStringList>

QString SearchEngin::boundedQuery(const QString& search)
{
    QString bounded = search.left(MAX_LENGTH);
    // Not half a character at the cut.
    if (bounded.size() < search.size() && bounded.back().isHighSurrogate())
        bounded.chop(1);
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
    const QString search = boundedQuery(typed);
    const QString& barcode = options.barcode;
    const QString& details = options.details;
    if (search.trimmed().isEmpty())
        return 0;
    if (name.trimmed().isEmpty() && barcode.trimmed().isEmpty() && details.trimmed().isEmpty())
        return 0;

    int score = 0;
    if (name == search)
        score += 3000;
    if (barcode == search)
        score += 3000;

    const QString query = Common::normalizeFull(search);
    const QString normName = Common::normalizeFull(name);
    const QString latinBarcode = Common::faToEn(barcode);
    if (normName == query)
        score += 1100;
    if (latinBarcode == query)
        score += 1100;
    if (normName.contains(query))
        score += 100;
    if (score > 4000)
        return score;

    const QString lowerName = normName.toLower();
    const QString latinName = Common::faToEn(normName);
    const QChar space(u' ');
    for (const QString& rawPiece : query.split(space)) {
        const QString piece = rawPiece.trimmed();
        if (piece.isEmpty())
            continue;
        if (normName.contains(piece)) {
            if (normName.startsWith(piece))
                score += 100;
            if (normName.contains(space + piece + space))
                score += 40;
            if (normName.contains(piece + space))
                score += 40;
            if (normName.contains(space + piece))
                score += 40;
            score += 30;
        }
        if (lowerName.contains(piece.toLower()))
            score += 30;
        const QString latinPiece = Common::faToEn(piece);
        if (latinName.contains(latinPiece))
            score += 30;
        if (!barcode.isEmpty() && latinBarcode.contains(latinPiece))
            score += 20;
        if (!details.isEmpty() && details.contains(piece))
            score += 20;
    }
    return score;
}

QString SearchEngin::markMatches(const QString& text, const QString& search)
{
    if (search.isEmpty())
        return text;
    QString marked;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(search, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(search, from, Qt::CaseInsensitive)) {
        marked += text.mid(from, at - from) + Test::red(text.mid(at, search.size()));
        from = at + search.size();
    }
    return marked + text.mid(from);
}
