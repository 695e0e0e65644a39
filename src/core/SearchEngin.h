#pragma once

#include <QList>
#include <QString>

// Rates how well a record matches what the user typed in a search box.
class SearchEngin {
public:
    struct ScoreOptions {
        QString barcode; // a barcode, code or phone number of the record
        QString details; // its description or other free text
    };

    // What a search box takes of a text: its first MAX_LENGTH characters, of which the
    // first MAX_WORDS words count. A record's score costs words × name length, so a
    // pasted page would otherwise freeze the list for seconds.
    static constexpr qsizetype MAX_LENGTH = 256;
    static constexpr int MAX_WORDS = 32;
    static QString boundedQuery(const QString& search);

    // 0 means no match; callers keep records above 0, best first. Scores the bounded
    // form of the search text.
    static int scoreItem(const QString& name, const QString& search, const ScoreOptions& options = {});

    // A search text read once, for scoring every record of a list as scoreItem does.
    class Query {
    public:
        explicit Query(const QString& typed);
        int score(const QString& name, const ScoreOptions& options = {}) const;

    private:
        // One word of the normalised search, with the forms the score looks for.
        struct Piece {
            QString text;
            QString lower;
            QString latin;
            QString between;  // blank, word, blank
            QString before;   // word, blank
            QString after;    // blank, word
            // `lower` and `latin` equal the word, which holds no half of a surrogate pair: wherever
            // the name holds the word, its lowered and Latin forms hold them (see score()).
            bool ownLower = false;
            bool ownLatin = false;
            bool wholeQuery = false;  // the word is the whole normalised search
        };
        QString search_;
        bool blank_;
        QString query_;
        QList<Piece> pieces_;
    };

    // The text with every occurrence of the search text in it red, whatever its case.
    static QString markMatches(const QString& text, const QString& search);
};
