/*
 * Keeps formatted text as a list of runs and edits it by code point index. The range methods walk
 * the runs in order with a running position `pos`, so a run covers the indices from pos up to pos
 * + n, where n counts code points and not bytes. Equality compares run by run, so two texts with
 * the same characters and formats match only if they are split alike, which is what joining equal
 * neighbours provides.
 */
#include "platform/text/StyledText.h"

#include "platform/text/Utf8.h"

namespace platform {

std::string StyledText::normalizeBreaks(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r') {
            out += '\n';
            // Steps over the line feed of a pair, so "a\r\nb" gives one break and not two.
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

StyledText::StyledText(const std::string& plain, const CharFormat& format) {
    // append drops empty text, so an empty string leaves no runs and its format is not kept.
    append(normalizeBreaks(plain), format);
}

bool StyledText::empty() const {
    for (auto& r : runs_)
        if (!r.text.empty()) return false;
    return true;
}

std::string StyledText::plainText() const {
    std::string s;
    for (auto& r : runs_) s += r.text;
    return s;
}

size_t StyledText::length() const {
    size_t n = 0;
    for (auto& r : runs_) n += utf8::length(r.text);
    return n;
}

// Stores the text as it comes: a "\r" has to be converted by normalizeBreaks beforehand.
void StyledText::append(const std::string& text, const CharFormat& format) {
    if (text.empty()) return;
    if (!runs_.empty() && runs_.back().format == format)
        runs_.back().text += text;
    else
        runs_.push_back({text, format});
}

void StyledText::applyFormat(const TextFormat& format, size_t begin, size_t end) {
    if (end <= begin) return;
    std::vector<TextRun> out;
    size_t pos = 0;
    for (auto& r : runs_) {
        size_t n = utf8::length(r.text);
        // The part of this run inside the range, in whole-text indices. For "abcdef" at pos 0 with
        // the range 2 to 4, a = 2 and b = 4, which splits the run into "ab", "cd" and "ef"; only
        // "cd" gets the format.
        size_t a = std::max(begin, pos), b = std::min(end, pos + n);
        if (a >= b) {
            out.push_back(r);
        } else {
            if (a > pos) out.push_back({utf8::substr(r.text, 0, a - pos), r.format});
            out.push_back({utf8::substr(r.text, a - pos, b - pos), format.applyTo(r.format)});
            if (b < pos + n) out.push_back({utf8::substr(r.text, b - pos), r.format});
        }
        pos += n;
    }
    runs_ = std::move(out);
    // The new format can make neighbours equal, as when the middle of three runs turns bold like
    // the other two.
    normalize();
}

CharFormat StyledText::formatAt(size_t index, const CharFormat& fallback) const {
    size_t pos = 0;
    for (auto& r : runs_) {
        size_t n = utf8::length(r.text);
        // An index on a boundary belongs to the later run: with "ab" and "cd", index 2 is the "c".
        if (index < pos + n) return r.format;
        pos += n;
    }
    return runs_.empty() ? fallback : runs_.back().format;
}

TextFormat StyledText::commonFormat(size_t begin, size_t end) const {
    std::vector<const CharFormat*> formats;
    size_t pos = 0;
    for (auto& r : runs_) {
        size_t n = utf8::length(r.text);
        // The strict comparison leaves out runs that merely touch the range.
        if (std::max(begin, pos) < std::min(end, pos + n)) formats.push_back(&r.format);
        pos += n;
    }
    if (formats.empty()) return {};
    TextFormat t = TextFormat::of(*formats[0]);
    // A field that differs once is reset and stays unset, as each test needs a value: sizes 12,
    // 14, 12 give no size.
    for (auto* f : formats) {
        if (t.font && *t.font != f->font) t.font.reset();
        if (t.size && *t.size != f->size) t.size.reset();
        if (t.color && *t.color != f->color) t.color.reset();
        if (t.bold && *t.bold != f->bold) t.bold.reset();
        if (t.italic && *t.italic != f->italic) t.italic.reset();
        if (t.underline && *t.underline != f->underline) t.underline.reset();
        if (t.align && *t.align != f->align) t.align.reset();
        if (t.leading && *t.leading != f->leading) t.leading.reset();
        if (t.letterSpacing && *t.letterSpacing != f->letterSpacing) t.letterSpacing.reset();
        if (t.leftMargin && *t.leftMargin != f->leftMargin) t.leftMargin.reset();
        if (t.rightMargin && *t.rightMargin != f->rightMargin) t.rightMargin.reset();
        if (t.indent && *t.indent != f->indent) t.indent.reset();
        if (t.bullet && *t.bullet != f->bullet) t.bullet.reset();
        if (t.url && *t.url != f->url) t.url.reset();
        if (t.target && *t.target != f->target) t.target.reset();
    }
    return t;
}

StyledText StyledText::masked(char32_t mask) const {
    StyledText out;
    for (auto& r : runs_) {
        std::string m;
        // One code point out for each one in, so indices and breaks match the unmasked text.
        for (char32_t cp : utf8::decode(r.text)) utf8::append(m, cp == U'\n' ? U'\n' : mask);
        out.runs_.push_back({m, r.format});
    }
    return out;
}

void StyledText::normalize() {
    std::vector<TextRun> out;
    for (auto& r : runs_) {
        // Skipping empty runs first lets the runs on either side of them join.
        if (r.text.empty()) continue;
        if (!out.empty() && out.back().format == r.format)
            out.back().text += r.text;
        else
            out.push_back(r);
    }
    runs_ = std::move(out);
}

}  // namespace platform
