/*
 * Compares two texts letter by letter in the order of kAlphabet, after both are reduced to a
 * common form. Spaces and variant letter forms are gone by then, so texts that differ only in them
 * compare as 0.
 */
#include "core/FarsiUtils.h"

#include "core/Common.h"

namespace {

// The Persian alphabet; "آ" is folded into "ا" before comparing, so it never decides.
const QString kAlphabet = QStringLiteral("اآبپتثجچحخدذرزژسشصضطظعغفقکگلمنوهی");

} // namespace

QString FarsiUtils::normalize(const QString& text)
{
    QString s;
    s.reserve(text.size());
    for (const QChar c : text) {
        if (!c.isSpace())
            s.append(c);
    }
    // Without this the Arabic ي and ك, which kAlphabet lacks, would sort after its letters.
    const std::pair<char16_t, char16_t> folds[] = {
        {u'ي', u'ی'}, {u'ك', u'ک'}, {u'ۀ', u'ه'}, {u'ة', u'ه'}, {u'أ', u'ا'},
        {u'إ', u'ا'}, {u'آ', u'ا'}, {u'ؤ', u'و'}, {u'ئ', u'ی'},
    };
    for (const auto& [from, to] : folds)
        s.replace(QChar(from), QChar(to));
    return Common::enToFa(s.toLower().trimmed());
}

int FarsiUtils::comparePersianSmart(const QString& a, const QString& b)
{
    const QString x = normalize(a);
    const QString y = normalize(b);
    const qsizetype common = std::min(x.size(), y.size());
    for (qsizetype i = 0; i < common; ++i) {
        const QChar cx = x.at(i);
        const QChar cy = y.at(i);
        if (cx == cy)
            continue;
        // The place in kAlphabet decides, not the character code: پ (3) comes before ت (4) though
        // its code is higher.
        const qsizetype px = kAlphabet.indexOf(cx);
        const qsizetype py = kAlphabet.indexOf(cy);
        if (px >= 0 && py >= 0)
            return px < py ? -1 : 1;
        // A letter of the alphabet goes before other characters.
        if (px >= 0)
            return -1;
        if (py >= 0)
            return 1;
        return cx < cy ? -1 : 1;
    }
    if (x.size() == y.size())
        return 0;
    return x.size() < y.size() ? -1 : 1;
}
