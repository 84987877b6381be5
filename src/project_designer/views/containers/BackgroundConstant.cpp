/*
 * Each accessor builds its background on the first call, in a function-local static that C++
 * initialises once even across threads, and returns that same pointer afterwards.
 */
#include "project_designer/views/containers/BackgroundConstant.h"

namespace project_designer::views::containers {

const BackgroundHolderVOPtr& BackgroundConstant::DEFAULT_PAGE_BG() {
    static const BackgroundHolderVOPtr value = std::make_shared<BackgroundHolderVO>("0xFFFFFF", true);
    return value;
}

const BackgroundHolderVOPtr& BackgroundConstant::DEFAULT_COVER_BG() {
    static const BackgroundHolderVOPtr value = std::make_shared<BackgroundHolderVO>("0x000000", true);
    return value;
}

}  // namespace project_designer::views::containers
