/*
 * Lays out form controls in one row without margins or gaps.
 */
#include "pages/stock/StockForm.h"

#include <QHBoxLayout>

#include "kit/MyEditText.h"

QWidget* StockForm::beside(const QList<QWidget*>& controls)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Edit fields get stretch 1 and other controls 0, so two fields split the spare width evenly.
    for (QWidget* control : controls)
        layout->addWidget(control, qobject_cast<MyEditText*>(control) != nullptr ? 1 : 0, Qt::AlignVCenter);
    return row;
}
