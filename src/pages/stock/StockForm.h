#pragma once

#include <QList>

class QWidget;

// Layout shared by the stock forms.
class StockForm {
public:
    // Controls side by side; the edit fields share the width.
    static QWidget* beside(const QList<QWidget*>& controls);
};
