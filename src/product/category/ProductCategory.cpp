/*
 * Declares the category columns; unlike in PersonGroup, TYPE and PARENT are integers here, not
 * text.
 */
#include "product/category/ProductCategory.h"

QList<Colume> ProductCategory::first_columes() const
{
    return head(TABLE) + QList<Colume>{
        {NAME, TEXT_TYPE},
        {EMOJI, TEXT_TYPE},
        {TYPE, INT_TYPE},
        {PARENT, INT_TYPE},
    } + tail({.mustUpdate = false});
}
