/*
 * Pins how SearchEngin scores a record against a typed query, how it bounds a long query and how
 * it marks matches. Fixed scores cover the individual rules, and comparisons check that better
 * matches rank higher. The last test sets Query::score against scoreWithEveryForm, a plain
 * reckoning that makes each folded form of the name up front. A change of the scoring rules
 * therefore has to be made in that function and in the fixed scores as well.
 */
#include <QStringList>
#include <gtest/gtest.h>

#include "core/Common.h"
#include "core/SearchEngin.h"
#include "core/Test.h"

namespace {
struct Case {
    const char* name;
    const char* search;
    const char* barcode;
    const char* details;
    int score;
};
} // namespace

TEST(SearchEngin, ScoresFromTheRules)
{
    // The score 330 for "علی" in "علی رضایی" is 100 for the name containing the query, 100 for
    // starting with the word, 40 for the space after it, 30 for the word itself and 30 each for
    // the lower-case and Latin-digit tests.
    const Case cases[] = {
        {"علی", "   ", "", "", 0},
        {"", "علی", "", "", 0},
        {" ", "علی", " ", " ", 0},
        {"علی", "علی", "", "", 4200},                 // exact name, no word bonus
        {"شیر", "6260100", "6260100", "", 4100},      // exact barcode
        {"علی رضایی", "علی", "", "", 330},
        {"شیر", "۶۲۶", "6260100", "", 20},            // Persian digits vs Latin barcode: word bonus only
        {"شیر", "رضا", "", "", 0},
        {"شیر", "تازه", "", "شیر تازه", 20},           // found in details
        {"Milk Box", "milk", "", "", 30},             // only the case-folded test matches
        {"رضا كريمي", "کریمی", "", "", 100 + 40 + 30 + 30 + 30},
        {"رضا کریمی", "كريمي", "", "", 100 + 40 + 30 + 30 + 30},
        {"شیر", "کریمی", "", "كريمي", 0},            // details are not folded
        {"شیر", "كريمي", "", "کریمی", 20},           // the query is
        {"کالا ۱۲", "12", "", "", 30},               // digits folded for the Latin-digit test
    };
    for (const Case& c : cases) {
        // The texts are UTF-8 literals, so they are decoded here. An empty barcode or details text
        // earns no bonus.
        const SearchEngin::ScoreOptions options{.barcode = QString::fromUtf8(c.barcode),
                                                .details = QString::fromUtf8(c.details)};
        EXPECT_EQ(SearchEngin::scoreItem(QString::fromUtf8(c.name), QString::fromUtf8(c.search), options), c.score)
            << c.name << " / " << c.search;
    }
}

TEST(SearchEngin, BetterMatchesScoreHigher)
{
    const QString q = QStringLiteral("علی");
    const int exact = SearchEngin::scoreItem(QStringLiteral("علی"), q);
    const int first = SearchEngin::scoreItem(QStringLiteral("علی رضایی"), q);
    const int middle = SearchEngin::scoreItem(QStringLiteral("محمد علی رضایی"), q);
    const int inside = SearchEngin::scoreItem(QStringLiteral("عالی"), QStringLiteral("ال"));
    // By the rules written out in scoreWithEveryForm these are 4200, 330 and 310. The middle word
    // earns 40 three times for its spaces but lacks the 100 for starting the name, so only 20
    // points separate the last two.
    EXPECT_GT(exact, first);
    EXPECT_GT(first, middle);
    EXPECT_GT(middle, 0);
    EXPECT_GT(inside, 0);
}

TEST(SearchEngin, PastedPagesAreBoundedLikeASearchBox)
{
    // Normal queries are left whole and score as before.
    for (const QString& query : {QStringLiteral("علی رضایی"), QStringLiteral("  شیر  تازه "), QString(255, u'x')})
        EXPECT_EQ(SearchEngin::boundedQuery(query), query);

    QString paste;
    // Each word is six characters with its space, 300,000 in all. The digits run from 0 to 9 in
    // turn, so both words of the name below come up among the first eight.
    for (int i = 0; i < 50000; ++i)
        paste += QStringLiteral("کلمه%1 ").arg(i % 10);
    const QString bounded = SearchEngin::boundedQuery(paste);
    EXPECT_LE(bounded.size(), SearchEngin::MAX_LENGTH);
    EXPECT_LE(bounded.split(u' ', Qt::SkipEmptyParts).size(), SearchEngin::MAX_WORDS);
    // The bounded query is an unchanged head of the paste, cut but not rewritten.
    EXPECT_TRUE(paste.startsWith(bounded));
    // The score of the paste is that of its bounded head: the work is that of a short query.
    const QString name = QStringLiteral("کلمه3 و کلمه7");
    EXPECT_EQ(SearchEngin::scoreItem(name, paste), SearchEngin::scoreItem(name, bounded));
    // Without this the equality above would also hold if both scores were 0.
    EXPECT_GT(SearchEngin::scoreItem(name, paste), 0);

    // Many short words: the word bound cuts before the length bound.
    const QString words = QString(QStringLiteral("a ")).repeated(100);
    // The text is 200 characters, shorter than the 255 kept whole above, so only the word bound
    // can have cut it.
    EXPECT_EQ(SearchEngin::boundedQuery(words).split(u' ', Qt::SkipEmptyParts).size(), SearchEngin::MAX_WORDS);
    // No half character at the cut.
    const QString emoji = QString(255, u'x') + QStringLiteral("🙂🙂");
    // Each emoji takes two UTF-16 units, so a cut after 256 units would fall inside the first one.
    // The whole pair is dropped instead, leaving the 255 letters.
    EXPECT_EQ(SearchEngin::boundedQuery(emoji), QString(255, u'x'));
}

TEST(SearchEngin, MarksEveryMatchRedWhateverItsCase)
{
    struct Case {
        QString text;
        QString search;
        QString marked;
    };
    // Marked text keeps the case of the source, not that of the query, and an empty query marks
    // nothing. Matches do not overlap: in "aaa" the query "aa" takes the first two letters and the
    // last stays plain. The leading :: is needed because inside a TEST body a bare Test names the
    // gtest base class.
    const QList<Case> cases{
        {QStringLiteral("Milk"), QString(), QStringLiteral("Milk")},
        {QStringLiteral("Milk"), QStringLiteral("tea"), QStringLiteral("Milk")},
        {QStringLiteral("Milk and milk"), QStringLiteral("MILK"),
         ::Test::red(QStringLiteral("Milk")) + QStringLiteral(" and ") + ::Test::red(QStringLiteral("milk"))},
        {QStringLiteral("شیر تازه"), QStringLiteral("تازه"), QStringLiteral("شیر ") + ::Test::red(QStringLiteral("تازه"))},
        {QStringLiteral("aaa"), QStringLiteral("aa"), ::Test::red(QStringLiteral("aa")) + QStringLiteral("a")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchEngin::markMatches(c.text, c.search), c.marked) << c.text.toStdString();
}

namespace {

// The score with every form of the name made, as each record was scored before.
int scoreWithEveryForm(const QString& name, const QString& typed, const SearchEngin::ScoreOptions& options)
{
    // The query is bounded before anything else, so the exact comparisons below also see the
    // bounded text.
    const QString search = SearchEngin::boundedQuery(typed);
    const QString query = Common::normalizeFull(search);
    // A blank query must stop here, because an empty text is contained in every name and would
    // earn points.
    if (search.trimmed().isEmpty()
        || (name.trimmed().isEmpty() && options.barcode.trimmed().isEmpty() && options.details.trimmed().isEmpty()))
        return 0;
    // The raw and the folded comparisons add up. An exact name gets 3000 + 1100 + 100 = 4200, an
    // exact barcode 3000 + 1100 = 4100. Either passes 4000 and returns before the word bonuses.
    int score = (name == search ? 3000 : 0) + (options.barcode == search ? 3000 : 0);
    const QString normName = Common::normalizeFull(name);
    const QString latinBarcode = Common::faToEn(options.barcode);
    score += (normName == query ? 1100 : 0) + (latinBarcode == query ? 1100 : 0) + (normName.contains(query) ? 100 : 0);
    if (score > 4000)
        return score;
    const QString lowerName = normName.toLower();
    const QString latinName = Common::faToEn(normName);
    // Bonuses are summed word by word, so a word typed twice counts twice. Double spaces give
    // empty pieces, which are skipped.
    for (const QString& raw : query.split(u' ')) {
        const QString piece = raw.trimmed();
        if (piece.isEmpty())
            continue;
        if (normName.contains(piece)) {
            // The bonuses for the spaces overlap on purpose of rank: a word with a space on both
            // sides gets 40 + 40 + 40 + 30 = 150.
            score += (normName.startsWith(piece) ? 100 : 0) + (normName.contains(u' ' + piece + u' ') ? 40 : 0)
                + (normName.contains(piece + u' ') ? 40 : 0) + (normName.contains(u' ' + piece) ? 40 : 0) + 30;
        }
        // These two tests do not depend on the match above, so "milk" still earns 30 in "Milk
        // Box", and "12" earns 30 in a name that has "۱۲".
        score += (lowerName.contains(piece.toLower()) ? 30 : 0) + (latinName.contains(Common::faToEn(piece)) ? 30 : 0);
        score += !options.barcode.isEmpty() && latinBarcode.contains(Common::faToEn(piece)) ? 20 : 0;
        // The piece comes from the folded query but the details are taken as they are, so Persian
        // letters do not match Arabic forms in the details.
        score += !options.details.isEmpty() && options.details.contains(piece) ? 20 : 0;
    }
    return score;
}

} // namespace

// The lowered and Latin forms of a name are made only when a word needs them: every name
// scores as with every form made, in Persian, Arabic forms, upper case, Persian digits, joiners,
// surrogate pairs, "null" and the special lower cases.
TEST(SearchEngin, ScoresAsWithEveryFormOfTheNameMade)
{
    const QStringList names{QStringLiteral("علی رضایی"), QStringLiteral("رضا كريمي"), QStringLiteral("Milk Box milk"),
                            QStringLiteral("null"), QStringLiteral("nULL"), QStringLiteral("کالا ۱۲ و 12"),
                            QStringLiteral("می\u200cخواهم ۱٬۵۰۰"), QStringLiteral("🙂 person 7 🙂"), QStringLiteral("ΑΣ ας İi"),
                            QStringLiteral("  person 12  |  <bold>1,234.5<//bold> تومان"), QString(), QStringLiteral("x")};
    const QStringList searches{QStringLiteral("علی"), QStringLiteral("رضا علی"), QStringLiteral("milk"), QStringLiteral("MILK box"),
                               QStringLiteral("nul"), QStringLiteral("null"), QStringLiteral("12"), QStringLiteral("۱۲"),
                               QStringLiteral("می\u200cخواهم"), QStringLiteral("1,500"), QStringLiteral("🙂"), QStringLiteral("σ"),
                               QStringLiteral("i"), QStringLiteral("person 12"), QStringLiteral("كريمي"), QStringLiteral("x")};
    // The barcode mixes Persian and Latin digits, so "12" is found in it only after folding. With
    // this option even the empty name can score.
    const SearchEngin::ScoreOptions options[] = {{}, {.barcode = QStringLiteral("۱۲34"), .details = QStringLiteral("milk علی")}};
    for (const QString& search : searches) {
        // One Query serves all the names and both options, so a form kept from one record that
        // leaked into the next would show up as a wrong score.
        const SearchEngin::Query query(search);
        for (const QString& name : names) {
            for (const SearchEngin::ScoreOptions& option : options)
                EXPECT_EQ(query.score(name, option), scoreWithEveryForm(name, search, option)) << name.toStdString() << " / " << search.toStdString();
        }
    }
}
