/*
 * Holds the table and column names of the search history as inline constants, so the header can be
 * included in many places and still define each once.
 */
#pragma once

#include "db/Tables.h"

// Table `search`: search history of the list pages; local.
class SearchTable : public Tables {
public:
    static inline const QString TABLE = QStringLiteral("search");
    static inline const QString KEYWORD = QStringLiteral("keyword");
    static inline const QString CLASS_NAME = QStringLiteral("class_name");
    static inline const QString COUNT = QStringLiteral("count");
    static inline const QString preImageName = QStringLiteral("search_");

    QList<Colume> first_columes() const override;
};
