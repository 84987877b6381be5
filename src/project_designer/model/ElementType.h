#pragma once

#include <string_view>

namespace project_designer::model {

// The element type texts of the design XML.
struct ElementType {
    static constexpr const char* IMAGE = "images";
    static constexpr const char* FULL_PAGE_IMAGE = "fullPageimages";
    static constexpr const char* EMBELLISHMENT = "embellishments";
    static constexpr const char* BACKGROUND = "background";
    static constexpr const char* BACKGROUND_HOLDER = "background";
    static constexpr const char* BACKGROUND_COLOR = "background-colour";
    static constexpr const char* GRID = "grid";
    static constexpr const char* GRID_YEAR = "grid_year";
    static constexpr const char* GRID_DATE_CELL = "grid_item";
    static constexpr const char* SVG_TEXT = "svgText";

    // True for the two image holder types only.
    static bool isImageType(std::string_view type) {
        return type == IMAGE || type == FULL_PAGE_IMAGE;
    }
};

}  // namespace project_designer::model
