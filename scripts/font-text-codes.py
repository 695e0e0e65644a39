#!/usr/bin/python3
"""Gives the shipped Vazirmatn faces a character code for every Persian letter shape that the
font's contextual substitutions reach without one (the longer and compact forms of a letter
before certain others).

A PDF names each drawn glyph's text by the character the font's cmap maps to it; a glyph
without one has no text, so a saved PDF reads "رداخت" for "پرداخت". Each such shape gets a
private-use code U+E000 + 0x100 * n + (letter - U+0600), n counting the letter's extra shapes,
so that the low byte names its letter; `PdfToUnicode` turns these codes (and the Arabic
presentation forms) back into letters when a PDF is written.

Run once after replacing a face (python3-fonttools); it changes nothing when run again.
Vazirmatn's licence (assets/fonts/OFL.txt) reserves no font name, so the faces keep theirs.
"""
import glob
import os
import sys
import unicodedata

from fontTools.ttLib import TTFont

FIRST, LAST = 0xE000, 0xF8FF
ARABIC = range(0x0600, 0x0700)


def letter_of(code):
    """The Arabic letter a character shows, when it shows exactly one."""
    text = unicodedata.normalize("NFKC", chr(code))
    return ord(text) if len(text) == 1 and ord(text) in ARABIC else None


def single_substitutions(font):
    gsub = font["GSUB"].table
    for lookup in gsub.LookupList.Lookup:
        for table in lookup.SubTable:
            kind = lookup.LookupType
            if kind == 7:
                kind, table = table.ExtensionLookupType, table.ExtSubTable
            if kind == 1:
                yield from table.mapping.items()
            elif kind == 3:
                for source, targets in table.alternates.items():
                    for target in targets:
                        yield source, target


def add_codes(path):
    font = TTFont(path, recalcTimestamp=False)
    cmap = font.getBestCmap()
    letters = {}
    for code, glyph in sorted(cmap.items()):
        if glyph not in letters:
            letters[glyph] = letter_of(code)
    pairs = list(single_substitutions(font))
    found = True
    new = {}
    while found:
        found = False
        for source, target in pairs:
            if target not in letters and letters.get(source) is not None:
                letters[target] = new[target] = letters[source]
                found = True
    added = {}
    for glyph in sorted(new):
        offset = new[glyph] - 0x0600
        code = FIRST + offset
        while code in cmap or code in added:
            code += 0x100
        if code > LAST:
            sys.exit(f"{path}: no private-use code left for {glyph}")
        added[code] = glyph
    if not added:
        return 0
    for table in font["cmap"].tables:
        if table.isUnicode():
            table.cmap.update(added)
    font.save(path + ".new")
    os.replace(path + ".new", path)
    return len(added)


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "fonts")
    for path in sorted(glob.glob(os.path.join(folder, "Vazirmatn-*.ttf"))):
        print(f"{os.path.basename(path)}: {add_codes(path)} codes added")


if __name__ == "__main__":
    main()
