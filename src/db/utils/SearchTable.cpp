/*
 * Lists the search history columns; without tail() there is no remove column.
 */
#include "db/utils/SearchTable.h"

QList<Colume> SearchTable::first_columes() const
{
    return {
        {LOCAL_ID, KEY_TYPE},
        {KEYWORD, TEXT_TYPE},
        {CLASS_NAME, TEXT_TYPE},
        {COUNT, INT_ZERO_TYPE},
    };
}
