#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// Paragraph alignment; the runtime's names "left", "right", "center", "justify".
enum class TextAlign { Left, Right, Center, Justify };

const char* textAlignName(TextAlign align);
// Unknown names give nullopt.
std::optional<TextAlign> textAlignFromName(const std::string& name);

// The resolved format of a character: every field has a value.
struct CharFormat {
    std::string font = "Arial";
    double size = 12;        // pixels
    uint32_t color = 0;      // 0xRRGGBB
    bool bold = false;
    bool italic = false;
    bool underline = false;
    TextAlign align = TextAlign::Left;
    double leading = 0;      // extra pixels below each line
    double letterSpacing = 0;
    double leftMargin = 0;   // pixels from the left of the text area (paragraph)
    double rightMargin = 0;
    double indent = 0;       // first line of a paragraph
    bool bullet = false;     // a list item
    std::string url;         // a link, when not empty
    std::string target;

    bool operator==(const CharFormat&) const = default;
};

// The runtime's TextFormat: each field may be unset. Applying a format to text
// changes only the fields that are set.
struct TextFormat {
    std::optional<std::string> font;
    std::optional<double> size;
    std::optional<uint32_t> color;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<TextAlign> align;
    std::optional<double> leading;
    std::optional<double> letterSpacing;
    std::optional<double> leftMargin;
    std::optional<double> rightMargin;
    std::optional<double> indent;
    std::optional<bool> bullet;
    std::optional<std::string> url;
    std::optional<std::string> target;

    TextFormat() = default;
    TextFormat(std::string fontName, double fontSize, uint32_t rgb)
        : font(std::move(fontName)), size(fontSize), color(rgb) {}

    // Every field set from a resolved format.
    static TextFormat of(const CharFormat& f);
    // `base` with the set fields of this format laid over it.
    CharFormat applyTo(CharFormat base) const;
    // The fields of `other` that are set replace those here.
    void merge(const TextFormat& other);

    bool operator==(const TextFormat&) const = default;
};

}  // namespace platform
