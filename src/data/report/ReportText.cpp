#include "data/report/ReportText.h"

#include "data/Formater.h"
#include "data/G.h"

QString ReportText::money(double amount)
{
    return Formater::formater(amount) + u' ' + G::currency();
}

QString ReportText::withCurrency(const QString& heading)
{
    return heading + QStringLiteral(" (") + G::currency() + u')';
}
