#!/usr/bin/python3
"""Builds TestFixed.ttf, the font the text tests measure with.

Every glyph advances 600 of 1000 units; the ascent is 800 and the descent 200,
so at 20 pixels a character is 12 pixels wide and a line 20 pixels high (16 up,
4 down). Printable glyphs are boxes. Covers U+0020-U+017E, U+00A0, the bullet
U+2022 and the ellipsis U+2026. Needs python3-fonttools:
    /usr/bin/python3 make_test_font.py
"""
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

codepoints = list(range(0x20, 0x7F)) + list(range(0xA0, 0x17F)) + [0x2022, 0x2026]
names = [".notdef"] + ["u%04X" % cp for cp in codepoints]

def box(filled):
    pen = TTGlyphPen(None)
    if filled:
        pen.moveTo((100, 0))
        pen.lineTo((100, 700))
        pen.lineTo((500, 700))
        pen.lineTo((500, 0))
        pen.closePath()
    return pen.glyph()

fb = FontBuilder(1000, isTTF=True)
fb.setupGlyphOrder(names)
fb.setupCharacterMap({cp: "u%04X" % cp for cp in codepoints})
glyphs = {".notdef": box(True)}
for cp in codepoints:
    glyphs["u%04X" % cp] = box(cp not in (0x20, 0xA0))
fb.setupGlyf(glyphs)
fb.setupHorizontalMetrics({n: (600, 100) for n in names})
fb.setupHorizontalHeader(ascent=800, descent=-200, lineGap=0)
fb.setupNameTable({"familyName": "TestFixed", "styleName": "Regular"})
fb.setupOS2(sTypoAscender=800, sTypoDescender=-200, sTypoLineGap=0, usWinAscent=800, usWinDescent=200,
            fsSelection=0x40 | 0x80, achVendID="TEST")
fb.setupPost()
fb.save(__file__.replace("make_test_font.py", "TestFixed.ttf"))
