#pragma once

#include <QStringList>

#include "data/Tables.h"

// A keyword typed into the search of a list page, with how often it was used there.
struct SearchKeyword_i {
    QString KEYWORD{};
    QString CLASS_NAME{};
    qint64 COUNT{};
};

// Table `search`: search history of the list pages; local.
class SearchTable : public Tables {
public:
    static inline const QString TABLE = QStringLiteral("search");
    static inline const QString KEYWORD = QStringLiteral("keyword");
    static inline const QString CLASS_NAME = QStringLiteral("class_name");
    static inline const QString COUNT = QStringLiteral("count");
    static inline const QString preImageName = QStringLiteral("search_");

    // The table described once: columns, types and the members of SearchKeyword_i they fill.
    static const ColumnList<SearchKeyword_i>& columns();
    QList<Colume> first_columes() const override;

    // Records a use of the keyword on the page; blank keywords are not recorded.
    // The keyword is stored as typed, surrounding blanks included.
    static void addKeyWord(const QString& page, const QString& keyword);
    // The page's ten most used keywords, most used first (the newer first among equals).
    static QStringList getKeyWords(const QString& page);
    static void deleteKeyWord(const QString& page, const QString& keyword);
    // The `limit` records of `table` ("person" or "product") viewed most, most viewed first.
    static QList<qint64> mostViewed(const QString& table, int limit);
};
