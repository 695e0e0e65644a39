#include "data/report/ReportText.h"

#include "data/Formater.h"
#include "data/G.h"

ReportText ReportText::money(QString label, double amount)
{
    ReportText text(std::move(label), QString());
    text.amount_ = amount;
    return text;
}

QString ReportText::text() const
{
    if (amount_)
        return label_ + Formater::formater(*amount_) + u' ' + G::currency();
    return label_ + value_;
}
