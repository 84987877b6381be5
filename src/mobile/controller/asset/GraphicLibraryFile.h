#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mobile/controller/asset/GraphicType.h"

namespace mobile::controller::asset {

// The graphic library file: data only, nothing in it is executed. A JSON
// object
//
//   {"format": "brisola-graphic-library", "version": 1,
//    "graphics": {"<name>": <graphic>, ...}}
//
// whose graphics are either a picture file beside the library
//
//   {"bitmap": "default/icon.png"}      (PNG or JPEG; a relative path below
//                                        the library's folder, no "..")
//
// or a small vector description
//
//   {"width": 48, "height": 48,         (optional nominal size: an invisible
//                                        rectangle 0,0..w,h gives the bounds)
//    "parts": [{"name": "background",   (optional; parts are named children)
//               "fill": "#RRGGBB", "fillAlpha": 1,
//               "stroke": {"width": 2, "color": "#RRGGBB", "alpha": 1},
//               "cut": true,            (optional: the part's shapes are cut
//                                        out of the parts before it, so a detail
//                                        stays seen when a style draws the whole
//                                        graphic in one colour)
//               "shapes": [["rect", x, y, w, h], ["roundRect", x, y, w, h, corner],
//                          ["circle", cx, cy, r], ["ellipse", x, y, w, h],
//                          ["polygon", x1, y1, x2, y2, ...],
//                          ["path", "M x y L x y H x V y Q cx cy x y C c1x c1y c2x c2y x y Z"]]}]}
//
// An instance is a Sprite named after the graphic with one child per part
// (a Shape, or a Bitmap for a picture), so a part such as "background" can be
// found and recoloured by name. Colours may also be numbers 0xRRGGBB. A
// graphic with a cut part is composited as one layer, so the cut shows what
// lies beneath the graphic.
class GraphicLibraryFile {
public:
    static constexpr const char* FILE_EXTENSION = ".gfxlib";
    static constexpr const char* FORMAT = "brisola-graphic-library";
    static constexpr int VERSION = 1;

    struct Result {
        bool ok = false;
        std::string error;                            // why the file as a whole was refused
        std::map<std::string, GraphicTypePtr, std::less<>> definitions;
        std::vector<std::string> problems;            // graphics left out, and why
    };

    // Parses the library text; picture files are read from `folder`.
    static Result parse(std::string_view text, const std::filesystem::path& folder);
};

}  // namespace mobile::controller::asset
