/*
 * Adds a pixel-size test to the url test, which runs first and logs its own error.
 */
#include "project_designer/views/containers/GraphicFileVO.h"

namespace project_designer::views::containers {

bool GraphicFileVO::validate() const {
    if (!FileVO::validate()) return false;
    if (sizeRequired_) return graphicWidth_ > 0 && graphicHeight_ > 0;
    return true;
}

}  // namespace project_designer::views::containers
