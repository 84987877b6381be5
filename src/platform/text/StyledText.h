#pragma once

#include <string>
#include <vector>

#include "platform/text/TextFormat.h"

namespace platform {

// A run of text in one format. A line feed inside a run ends a paragraph.
struct TextRun {
    std::string text;  // UTF-8
    CharFormat format;
    bool operator==(const TextRun&) const = default;
};

// Formatted text as a list of runs; the content of a text field. Indices are
// code points of the whole text.
class StyledText {
public:
    StyledText() = default;
    // Plain text in one format; "\r\n" and "\r" become paragraph breaks ("\n").
    StyledText(const std::string& plain, const CharFormat& format);

    const std::vector<TextRun>& runs() const { return runs_; }
    bool empty() const;
    // The characters, paragraphs separated by "\n".
    std::string plainText() const;
    size_t length() const;

    void append(const std::string& text, const CharFormat& format);
    // Lays `format` over the characters from `begin` to `end` (end exclusive;
    // clipped to the text).
    void applyFormat(const TextFormat& format, size_t begin, size_t end);
    // The format of the character at `index` (the last one past the end, or
    // `fallback` for an empty text).
    CharFormat formatAt(size_t index, const CharFormat& fallback) const;
    // The fields that have one value over the range; the others stay unset.
    TextFormat commonFormat(size_t begin, size_t end) const;
    // Every character but paragraph breaks replaced by `mask`.
    StyledText masked(char32_t mask = U'*') const;
    // Joins neighbouring runs of equal format.
    void normalize();

    bool operator==(const StyledText&) const = default;

    // "\r\n" and "\r" as "\n".
    static std::string normalizeBreaks(const std::string& s);

private:
    std::vector<TextRun> runs_;
};

}  // namespace platform
