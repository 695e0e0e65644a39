#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>
#include <string_view>

#include "core/ShortDecimal.h"

// Operations on texts: tolerant number readers and the inline markup spans.
class Test {
public:
    // Number readers: any text gives a number, 0 when it does not read as one.
    static double tDouble(const QString& text);
    static qint64 tInt(const QString& text);
    // tDouble without its quick path for the plain Latin form numbers are written in:
    // every text through the clean-up of digits and marks.
    static double tDoubleTolerant(const QString& text);
    static bool isDouble(const QString& text);
    // A text in the plain form numbers are written in (Latin digits, at most one point
    // between digits, an optional leading minus) read in place, as tDouble reads it; nothing
    // for any other text, the empty one included.
    static std::optional<double> plainNumber(std::string_view text)
    {
        // The usual stored amount, read without a call: a pass reads millions.
        if (const std::optional<ShortDecimal> read = ShortDecimal::read(text))
            return read->value();
        return longPlainNumber(text);
    }
    // The longest text tDouble and tInt read by plainNumber; a longer one goes through the clean-up.
    static constexpr qsizetype kLongestPlain = 64;
    // The same readers on one column of a database row, and its text (empty for null).
    static double tDouble(const QVariantMap& row, const QString& column);
    static qint64 tInt(const QVariantMap& row, const QString& column);
    static QString tString(const QVariantMap& row, const QString& column);

    // Markup spans drawn by the text control.
    static QString bold(const QString& text);
    static QString red(const QString& text);
    static QString green(const QString& text);
    static QString gold(const QString& text);
    static QString blue(const QString& text);
    static QString small(const QString& text);

    // A path or address read from its start, whatever the right-to-left text around it:
    // its folders and its name stay in their order, the extension at the right end.
    static QString leftToRight(const QString& text);

    // The text with the last occurrence of the part removed.
    static QString replace_last(const QString& text, const QString& part);

private:
    // plainNumber of a text of more than the digits of a ShortDecimal.
    static std::optional<double> longPlainNumber(std::string_view text);
};
