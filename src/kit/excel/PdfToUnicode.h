#pragma once

#include <QByteArray>
#include <QString>

// Qt's PDF writer names each glyph's text by the character its font maps to it, so a Persian
// letter in its joined shape is named by its presentation form (U+FB50–FDFF, U+FE70–FEFF), and
// the shipped faces' contextual shapes by private-use codes whose low byte names the letter
// (scripts/font-text-codes.py). Searching, copying or pdftotext would give those, not the
// letters typed; every written PDF goes through `mended`.
class PdfToUnicode {
public:
    // The document with each font's ToUnicode map naming letters; as it was when it has none.
    static QByteArray mended(const QByteArray& pdf);
    // The text a character of a ToUnicode map stands for; the letters of a right-to-left
    // ligature in the visual order the page holds its glyphs in, as text extractors expect.
    static QString letters(char16_t code);
};
