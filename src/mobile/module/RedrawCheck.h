#pragma once

#include <filesystem>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/display/BitmapData.h"
#include "platform/display/Geometry.h"

namespace platform {
class Stage;
}

namespace mobile {
class BrisolaMobileApp;
}

namespace mobile::module {

// Whether the window's picture is the one its stage gives: the stage draws
// frame by frame only the regions that changed, so a change whose region a
// render misses leaves the old pixels in the window (a title wiped by a
// page turned over it, a button that stays half drawn) while the views say
// all is in place. The check draws the whole stage afresh and compares that
// with the picture the frames drew; what differs beyond the antialiasing of
// an edge drawn in parts is a fault.
//
// Asked for beside the view report (`--view-report FILE`): when
// FILE.check-request appears (its content an id), the next render answers
// in FILE.check.json (written under another name and renamed whole):
//
//   {"id": "7", "settled": true, "differences": [{"x": 12, "y": 60,
//    "width": 200, "height": 40, "pixels": 3120,
//    "views": ["TextView \"Lay-flat photo book A4\"", ...]}]}
//
// "settled" is false, and nothing compared, while something moves (a
// transition, a panel on its way, a list scrolling): a moving group may be
// drawn from its kept picture then. Each difference names the views with a
// text that lie in it; on a difference the picture as drawn goes to
// FILE.drawn.png and the full redraw to FILE.redrawn.png. The full redraw
// becomes the window's picture, as any full redraw does.
class RedrawCheck {
public:
    struct Difference {
        platform::Rectangle box;  // stage pixels
        long pixels = 0;          // the pixels that differ in it
    };

    // A pixel differs when one of its channels differs by more than this.
    static constexpr int kChannelTolerance = 16;
    // A region of this many differing pixels or fewer is an edge's antialiasing.
    static constexpr long kPixelTolerance = 24;
    // Differing pixels are gathered in cells of this side, and touching cells in one region.
    static constexpr int kCell = 16;

    // Where two pictures of the same size differ (beyond the tolerances).
    static std::vector<Difference> compare(const platform::BitmapData& drawn, const platform::BitmapData& redrawn);

    // The stage's picture as drawn against the stage drawn whole afresh;
    // the two pictures are handed back when asked for.
    static std::vector<Difference> check(platform::Stage& stage, platform::BitmapDataPtr* drawn = nullptr,
                                         platform::BitmapDataPtr* redrawn = nullptr);

    // Answers a request beside the report file, if one waits (see above).
    static void answerRequest(const std::filesystem::path& report, const BrisolaMobileApp* app, platform::Stage& stage);

    // Whether the box of the picture shows more than one colour (beyond the
    // channel tolerance): a text drawn there leaves its ink.
    static bool showsInk(const platform::BitmapData& picture, const platform::Rectangle& box);
};

}  // namespace mobile::module
