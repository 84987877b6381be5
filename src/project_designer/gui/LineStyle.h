#pragma once

#include <cstdint>

namespace project_designer::gui {

// The style of the designer's guide lines. Integer fields: a caller that
// scales a style keeps only the integer part. The graphics library fills it
// by field name from a style block; fields the block does not name keep these
// defaults.
struct LineStyle {
    int32_t thickness = 2;
    int32_t color = 0;         // 0xRRGGBB
    int32_t secondColor = -1;  // a solid line under the dashes; negative: none
    int32_t dashSize = 20;     // dash and gap length; 0 or less dashes by 5
};

}  // namespace project_designer::gui
