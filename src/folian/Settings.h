#pragma once

#include <cstdint>

#include "folian/interfaces/IFolian.h"
#include "project_designer/views/containers/BookDataVO.h"

namespace folian {

// The tuning of one book, made from its document when the book is drawn.
struct Settings {
    interfaces::IFolian* folian = nullptr;
    uint32_t pageWidth = 0;
    uint32_t pageHeight = 0;
    bool readingOrderLTR = true;
    int32_t pageOffset = 0;
    bool isSimpleFlipAnimation = false;
    double pageFoldEffectAlpha = 0.3;
    uint32_t dragKeepDistance = 0;
    uint32_t dragRange = 0;
    int32_t dragCornerRange = 50;
    uint32_t dragOutsideRange = 75;
    double dragSpeed = 0.5;
    bool ignoreSides = false;
    uint32_t instantJumpCount = 5;
    uint32_t pagesToLowQuality = 2;
    uint32_t loadParallel = 4;
    uint32_t maxLoaded = 10;
    bool waitForNoTurning = true;

    // Sizes truncated from the document; fold alpha 0 for a lay-flat book,
    // else 0.3 + 0.2 * f with f = (pages - 20) / 200 held within 0 and 1;
    // dragSpeed 0.5, times 25 / the stage's frame rate when a stage is given.
    static Settings fromBook(interfaces::IFolian* book, const project_designer::views::containers::BookDataVO& data,
                             const platform::Stage* stage);
};

}  // namespace folian
