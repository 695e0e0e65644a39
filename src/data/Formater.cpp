#include "data/Formater.h"

#include "data/G.h"
#include "core/prefs/MyPreferences.h"
#include "core/Common.h"
#include "core/ExactDecimal.h"
#include "core/Test.h"

#include <cmath>

bool Formater::showFaNum()
{
    return Test::tInt(MyPreferences::getString(QStringLiteral("showFaNum"))) == 1;
}

int Formater::defaultDecimals()
{
    return G::minDecimal();
}

QString Formater::present(const QString& plain, bool persian)
{
    const bool negative = plain.startsWith(u'-');
    const qsizetype point = plain.indexOf(u'.');
    const QString integer = plain.mid(negative ? 1 : 0, point < 0 ? -1 : point - (negative ? 1 : 0));

    QString grouped = groupByThree(integer, persian ? QChar(0x066C) : QChar(u','));
    if (point >= 0)
        grouped += (persian ? QChar(0x066B) : QChar(u'.')) + plain.mid(point + 1);
    const QString text = persian ? Common::enToFa(grouped) : grouped;
    if (!negative)
        return text;
    // Isolated left to right, the minus stays on the left of the digits whatever right-to-left
    // text stands around the amount; unisolated, a right-to-left line shows "130,000-".
    return QString(leftToRightStart) + (persian ? QChar(0x2212) : QChar(u'-')) + text + leftToRightEnd;
}

QString Formater::groupByThree(const QString& digits, QChar separator)
{
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += separator;
        grouped += digits[i];
    }
    return grouped;
}

QString Formater::formater(double x, const FormaterOptions& options)
{
    // The stored places are read only when the caller gives none.
    return formater(x, FormaterStyle{.places = options.decimal_count ? *options.decimal_count : defaultDecimals(),
                                     .persian = !options.alwaysEn && showFaNum()});
}

FormaterStyle Formater::style()
{
    return {.places = defaultDecimals(), .persian = showFaNum()};
}

QString Formater::formater(double x, const FormaterStyle& style)
{
    // Not-a-number and infinity come only from faulty callers; show them as nothing owed.
    const ExactDecimal value = ExactDecimal::fromDouble(std::isfinite(x) ? x : 0);
    return present(QString::fromStdString(value.toFixed(style.places)), style.persian);
}

QString Formater::formater_int(qint64 n)
{
    return present(QString::number(n), showFaNum());
}

QString Formater::formaterBold(double x, const FormaterBoldOptions& options)
{
    return Test::bold(formater(x, {.decimal_count = options.decimal_count}));
}

QString Formater::generatePriceNoMinuse(double x)
{
    return formater(x == 0 ? 0.0 : std::fabs(x));
}

QString Formater::redIfMinus(double x)
{
    if (!(x < 0))
        return formater(x);
    return Test::red(formater(-x));
}
