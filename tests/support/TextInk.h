#pragma once

// Whether a text shows in a picture as a person reads it, judged from the
// picture alone: in the text's box, the ink that stands out from the box's
// background (its most common colour) must be there, and a one-line text
// must spread its ink over a width its letters need. A text drawn in its
// background's colour (white on white) shows no ink; a text cut short by a
// box or a fold shows too little of it. Lenient where it cannot know: a box
// over a photo or with a border of its own shows ink anyway.
//
//   if (auto fault = test_support::textInkFault(*picture, box, "Photo prints")) ADD_FAILURE() << *fault;

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/Geometry.h"

namespace test_support {

namespace ink_detail {

// How far two colours lie apart: the largest of their channels' differences.
inline int distance(uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift : {0, 8, 16})
        most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return most;
}

// The letters a text draws: its code points that are not spaces.
inline int glyphs(const std::string& text) {
    int n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80 && c != ' ' && c != '\t' && c != '\n') ++n;
    return n;
}

}  // namespace ink_detail

// The smallest difference from the background that counts as ink.
inline constexpr int kInkContrast = 48;

// What is wrong with `text` as `box` of `picture` shows it: no ink against
// the background, or (`whole`: the box is the text's whole box, not a part
// a scroll area cuts) too narrow an ink for a line of its letters; nothing
// when it reads. `neighbours`: the boxes of other texts that reach into this
// one's (the line above, whose descenders lie over its top rows): their ink
// there is theirs, not this text's cut strokes.
inline std::optional<std::string> textInkFault(const platform::BitmapData& picture, const platform::Rectangle& box,
                                               const std::string& text, bool whole = true,
                                               const std::vector<platform::Rectangle>& neighbours = {}) {
    using namespace ink_detail;
    const int letters = glyphs(text);
    if (letters == 0) return std::nullopt;
    int left = std::max(0, static_cast<int>(box.x)), top = std::max(0, static_cast<int>(box.y));
    int right = std::min(picture.width(), static_cast<int>(box.x + box.width)),
        bottom = std::min(picture.height(), static_cast<int>(box.y + box.height));
    // A control's border or a card's shadow at the box's edge is no text.
    const int inset = std::min({3, (right - left) / 8, (bottom - top) / 8});
    left += inset, top += inset, right -= inset, bottom -= inset;
    const std::string what = "\"" + text + "\" at " + std::to_string(static_cast<int>(box.x)) + "," +
                             std::to_string(static_cast<int>(box.y)) + " " + std::to_string(static_cast<int>(box.width)) +
                             "x" + std::to_string(static_cast<int>(box.height));
    if (left >= right || top >= bottom) return what + " has no room in the picture";
    std::map<uint32_t, int> colours;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) ++colours[picture.getPixel32(x, y) & 0xFFFFFF];
    const uint32_t background =
        std::max_element(colours.begin(), colours.end(), [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first;
    int inkLeft = right, inkRight = -1, inkTop = bottom, inkBottom = -1, bands = 0;
    long inked = 0;
    bool previousRow = false;
    for (int y = top; y < bottom; ++y) {
        bool row = false;
        for (int x = left; x < right; ++x)
            if (distance(picture.getPixel32(x, y) & 0xFFFFFF, background) >= kInkContrast) {
                ++inked;
                row = true;
                inkLeft = std::min(inkLeft, x), inkRight = std::max(inkRight, x);
                inkTop = std::min(inkTop, y), inkBottom = std::max(inkBottom, y);
            }
        if (row && !previousRow) ++bands;
        previousRow = row;
    }
    char colour[8];
    std::snprintf(colour, sizeof colour, "%06X", background);
    if (inked < letters) return what + " shows no ink against its background (#" + std::string(colour) + ")";
    // One line of ink (one band of rows): its letters need at least a
    // quarter of its height each.
    const int inkHeight = inkBottom - inkTop + 1, inkWidth = inkRight - inkLeft + 1;
    if (whole && bands == 1 && inkWidth * 4 < letters * inkHeight)
        return what + " shows " + std::to_string(inkWidth) + " pixels of ink across, too few for its " +
               std::to_string(letters) + " letters: it is cut";
    // Letters cut through their height by the box: strokes of ink that run
    // on to its top or bottom row. A border or a shadow there is one
    // unbroken line; a box over a photo (its background not most of it) is
    // not judged.
    const long area = static_cast<long>(right - left) * (bottom - top);
    if (whole && colours[background] * 2 >= area) {
        const int outerTop = std::max(0, static_cast<int>(box.y)),
                  outerBottom = std::min(picture.height(), static_cast<int>(box.y + box.height)) - 1;
        const auto inked = [&](int x, int y) {
            for (const auto& other : neighbours)
                if (x >= other.x && x < other.x + other.width && y >= other.y && y < other.y + other.height) return false;
            return distance(picture.getPixel32(x, y) & 0xFFFFFF, background) >= kInkContrast;
        };
        for (const auto& [edge, inward] : {std::pair{outerTop, 1}, std::pair{outerBottom, -1}}) {
            if (edge + inward < 0 || edge + inward >= picture.height()) continue;
            int strokes = 0, width = 0;
            bool inStroke = false;
            for (int x = left; x < right; ++x) {
                const bool on = inked(x, edge) && inked(x, edge + inward);
                if (on) ++width;
                if (on && !inStroke) ++strokes;
                inStroke = on;
            }
            if (strokes >= 2 && width * 5 < (right - left) * 3)
                return what + " shows " + std::to_string(strokes) + " strokes of ink running on to its " +
                       (inward > 0 ? "top" : "bottom") + " edge: it is cut through its height";
        }
    }
    return std::nullopt;
}

}  // namespace test_support
