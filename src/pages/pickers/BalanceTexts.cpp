/*
 * Builds the Persian balance line of a person or a fund, the sign of the amount choosing the
 * label. The digit style and currency texts come from the constructor, so one object serves many
 * rows.
 */
#include "pages/pickers/BalanceTexts.h"

#include <cmath>

#include "core/Test.h"
#include "data/G.h"

BalanceTexts::BalanceTexts()
    : style_(Formater::style())
    , currency_(G::currency())
    , smallCurrency_(Test::small(currency_))
{
}

QString BalanceTexts::person(double balance) const
{
    // Zero counts as a balance. The debt label replaces the minus: -500 shows as 500 in red.
    const QString amount = balance >= 0
                               ? QStringLiteral("مانده: ") + Test::bold(Formater::formater(balance, style_))
                               : QStringLiteral("طلب شخص: ") + Test::red(Test::bold(Formater::formater(std::abs(balance), style_)));
    return amount + QLatin1Char(' ') + smallCurrency_;
}

QString BalanceTexts::fund(double balance) const
{
    return (balance >= 0 ? QStringLiteral("موجودی: ") : QStringLiteral("کسری: ")) + QLatin1Char(' ')
         + Formater::formater(balance, style_) + QLatin1Char(' ') + currency_;
}
