#pragma once

#include "project_designer/views/containers/BackgroundHolderVO.h"

namespace project_designer::views::containers {

// The two shared solid-colour backgrounds. Pages that use a default hold this
// very value, and code elsewhere recognises it by identity: clone it before
// changing it.
struct BackgroundConstant {
    // White "0xFFFFFF": a new page's background and the colour a stored
    // background falls back to.
    static const BackgroundHolderVOPtr& DEFAULT_PAGE_BG();
    // Black "0x000000": covers and a calendar's front and back pages.
    static const BackgroundHolderVOPtr& DEFAULT_COVER_BG();
};

}  // namespace project_designer::views::containers
