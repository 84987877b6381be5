/*
 * Turns a book document, and the stage when there is one, into the numbers that pace and shade its
 * page turns.
 */
#include "folian/Settings.h"

#include <algorithm>

namespace folian {

Settings Settings::fromBook(interfaces::IFolian* book, const project_designer::views::containers::BookDataVO& data,
                            const platform::Stage* stage) {
    Settings s;
    s.folian = book;
    s.pageWidth = static_cast<uint32_t>(data.width());
    s.pageHeight = static_cast<uint32_t>(data.height());
    s.isSimpleFlipAnimation = data.isSimpleFlipAnimation;
    // The page count becomes a double before the subtraction, so a short book goes negative and
    // clamps to 0; 120 pages give f = 0.5 and alpha 0.4.
    const double f = std::clamp((static_cast<double>(data.pages.size()) - 20) / 200, 0.0, 1.0);
    s.pageFoldEffectAlpha = data.layFlat ? 0 : 0.3 + 0.2 * f;
    s.dragKeepDistance = s.pageWidth >> 2;
    s.dragRange = s.pageWidth;
    if (stage) s.dragSpeed *= 25 / stage->frameRate();
    return s;
}

}  // namespace folian
