#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <cairo.h>

#include "platform/display/Geometry.h"
#include "platform/text/StyledText.h"

namespace platform {

// Metrics of one laid-out line, in pixels. `x` is the line's left edge from
// the left of the text area before alignment (margins and indent included);
// alignment is applied when the area's width is known (lineX).
struct LineMetrics {
    double x = 0;
    double width = 0;
    double ascent = 0;
    double descent = 0;
    double leading = 0;
    double top = 0;  // from the top of the text, leading of the lines above included
    TextAlign align = TextAlign::Left;
    size_t firstChar = 0;  // code point index in the whole text
    size_t length = 0;     // code points, the paragraph break included
    double height() const { return ascent + descent; }
};

// What to lay out and how.
struct TextLayoutRequest {
    StyledText text;
    // Lines break at word boundaries (and inside words too long for a line)
    // to fit this width; 0 or less: no wrapping.
    double wrapWidth = 0;
    // The format of an empty text's one line.
    CharFormat emptyFormat;
};

// Text laid out into lines, ready to be measured and drawn.
class TextLayout {
public:
    virtual ~TextLayout() = default;

    const std::vector<LineMetrics>& lines() const { return lines_; }
    size_t numLines() const { return lines_.size(); }
    // The widest line.
    double textWidth() const { return textWidth_; }
    // All lines, each with its leading (the runtime counts the leading of the
    // last line too).
    double textHeight() const { return textHeight_; }

    // The left edge of line `i` in a text area `areaWidth` wide.
    double lineX(size_t i, double areaWidth) const;

    // Draws the text with its top-left corner at (x, y) of the current cairo
    // space, aligned within `areaWidth`.
    virtual void draw(cairo_t* cr, double x, double y, double areaWidth) const = 0;
    // The code point index under a point relative to the text's top-left
    // corner, or -1 when no character is there.
    virtual long charIndexAt(double x, double y, double areaWidth) const = 0;
    // The box of the character at `index` relative to the text's top-left
    // corner; at the end of the text (or of a paragraph) an empty box where
    // the next character would go.
    virtual Rectangle charBounds(size_t index, double areaWidth) const = 0;
    // Where a caret before the character at `index` stands, relative to the
    // text's left: the character's leading edge (its right one in
    // right-to-left text).
    virtual double caretX(size_t index, double areaWidth) const { return charBounds(index, areaWidth).x; }

protected:
    std::vector<LineMetrics> lines_;
    double textWidth_ = 0;
    double textHeight_ = 0;
};

// Lays text out. The default engine uses pango with the application's fonts
// (PangoTextEngine); FixedTextEngine gives exact made-up metrics for tests that
// must not depend on fonts.
class TextLayoutEngine {
public:
    virtual ~TextLayoutEngine() = default;
    virtual std::shared_ptr<TextLayout> layout(const TextLayoutRequest& request) = 0;
    // Changes whenever the engine would lay out the same text differently (a
    // font was registered); cached layouts of an older generation are stale.
    virtual uint64_t generation() const { return 0; }

    // The engine text fields use unless given one.
    static std::shared_ptr<TextLayoutEngine> defaultEngine();
    static void setDefaultEngine(std::shared_ptr<TextLayoutEngine> engine);
};

}  // namespace platform
