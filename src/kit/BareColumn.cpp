/*
 * Gives the owner a QVBoxLayout without margins or spacing, which it then owns.
 */
#include "kit/BareColumn.h"

#include <QVBoxLayout>

QVBoxLayout* BareColumn::fill(QWidget* owner)
{
    auto* column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}
