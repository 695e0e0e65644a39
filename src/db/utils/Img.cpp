/*
 * Lists the two columns of Img, without head() or tail().
 */
#include "db/utils/Img.h"

QList<Colume> Img::first_columes() const
{
    return {
        {NAME, VARCHAR_TYPE},
        {UPDATED, INT_ZERO_TYPE},
    };
}
