/*
 * Converts between full and partial character formats and between alignments and their names. A
 * partial format marks a field as unset with an empty optional, which differs from a set but empty
 * or zero value. The three format functions name each field by hand, so a new field has to be
 * added to all of them and to StyledText::commonFormat, or it is silently dropped.
 */
#include "platform/text/TextFormat.h"

#include <algorithm>
#include <cctype>

namespace platform {

const char* textAlignName(TextAlign align) {
    switch (align) {
        case TextAlign::Left: return "left";
        case TextAlign::Right: return "right";
        case TextAlign::Center: return "center";
        case TextAlign::Justify: return "justify";
    }
    // Reached only by a value outside the enumeration.
    return "left";
}

std::optional<TextAlign> textAlignFromName(const std::string& name) {
    std::string n = name;
    // Matching ignores case. The unsigned char parameter matters, as tolower is undefined for
    // negative values other than EOF.
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
    if (n == "left") return TextAlign::Left;
    if (n == "right") return TextAlign::Right;
    if (n == "center" || n == "centre") return TextAlign::Center;
    if (n == "justify") return TextAlign::Justify;
    return std::nullopt;
}

TextFormat TextFormat::of(const CharFormat& f) {
    TextFormat t;
    t.font = f.font;
    t.size = f.size;
    t.color = f.color;
    t.bold = f.bold;
    t.italic = f.italic;
    t.underline = f.underline;
    t.align = f.align;
    t.leading = f.leading;
    t.letterSpacing = f.letterSpacing;
    t.leftMargin = f.leftMargin;
    t.rightMargin = f.rightMargin;
    t.indent = f.indent;
    t.bullet = f.bullet;
    t.url = f.url;
    t.target = f.target;
    return t;
}

// Works on its own copy, so the caller's format is unchanged.
CharFormat TextFormat::applyTo(CharFormat b) const {
    if (font) b.font = *font;
    if (size) b.size = *size;
    // Drops bits above the 24 of the colour, so 0xFF112233 becomes 0x112233 and compares equal to
    // it.
    if (color) b.color = *color & 0xFFFFFF;
    if (bold) b.bold = *bold;
    if (italic) b.italic = *italic;
    if (underline) b.underline = *underline;
    if (align) b.align = *align;
    if (leading) b.leading = *leading;
    if (letterSpacing) b.letterSpacing = *letterSpacing;
    if (leftMargin) b.leftMargin = *leftMargin;
    if (rightMargin) b.rightMargin = *rightMargin;
    if (indent) b.indent = *indent;
    if (bullet) b.bullet = *bullet;
    // A set but empty url removes the link; an unset one keeps it.
    if (url) b.url = *url;
    if (target) b.target = *target;
    return b;
}

// Values in `o` win: size 12 merged with size 14 gives 14, and a field unset in `o` stays.
void TextFormat::merge(const TextFormat& o) {
    if (o.font) font = o.font;
    if (o.size) size = o.size;
    if (o.color) color = o.color;
    if (o.bold) bold = o.bold;
    if (o.italic) italic = o.italic;
    if (o.underline) underline = o.underline;
    if (o.align) align = o.align;
    if (o.leading) leading = o.leading;
    if (o.letterSpacing) letterSpacing = o.letterSpacing;
    if (o.leftMargin) leftMargin = o.leftMargin;
    if (o.rightMargin) rightMargin = o.rightMargin;
    if (o.indent) indent = o.indent;
    if (o.bullet) bullet = o.bullet;
    if (o.url) url = o.url;
    if (o.target) target = o.target;
}

}  // namespace platform
