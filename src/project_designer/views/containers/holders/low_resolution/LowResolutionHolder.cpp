/*
 * Keeps a warning graphic in step with the resolution level of one image holder. validate()
 * compares the new level with the stored one and, on a change, borrows, restyles or returns the
 * graphic, which is held in mark_ from borrowing until cleanUp().
 */
#include "project_designer/views/containers/holders/low_resolution/LowResolutionHolder.h"

#include "platform/display/DisplayObjectContainer.h"
#include "project_designer/gui/AssetsLibrary.h"
#include "project_designer/utils/LowResolutionValidator.h"
#include "project_designer/views/containers/holders/BorderHolder.h"

namespace project_designer::views::containers::holders::low_resolution {

LowResolutionHolder::~LowResolutionHolder() {
    // Still recorded by the library when the holder goes without cleaning up.
    if (mark_ && gui::GraphicHelper::library()) gui::GraphicHelper::library()->cleanUpLowResGraphic(mark_);
}

int LowResolutionHolder::computeLevel(const std::optional<ResolutionInfo>& info) const {
    if (!target_.isGraphicValid() || !info) return 0;
    // Any value at or below zero counts as an incomplete rule and gives level 0, as do the unset,
    // not-a-number sizes below.
    if (info->dpi() <= 0 || info->level1_dpi() <= 0 || info->level2_dpi() <= 0) return 0;
    if (std::isnan(printWidth) || std::isnan(displayWidth)) return 0;
    return utils::LowResolutionValidator::getResolutionLevel(target_.imageWidth(), target_.imageHeight(),
                                                             target_.internalWidth(), target_.internalHeight(), *info,
                                                             printWidth, displayWidth);
}

void LowResolutionHolder::validate(const std::optional<ResolutionInfo>& info) {
    const int old = level_;
    level_ = computeLevel(info);
    if (level_ == old) return;
    if (level_ == 0) return cleanUp();
    auto& library = *gui::GraphicHelper::library();
    // A change between levels 1 and 2 keeps the borrowed graphic and only updates its look.
    if (!mark_) mark_ = library.getLowResGraphic();
    library.updateLowResGraphic(level_, mark_);
    const auto& view = target_.view();
    // Centred after the update, which may change the mark's size: a mark 40 wide on a holder 200
    // wide goes to x 80.
    mark_->setX((target_.holderWidth() - mark_->width()) / 2);
    mark_->setY((target_.holderHeight() - mark_->height()) / 2);
    if (mark_->parent() != view.get()) view->addChild(mark_);
}

void LowResolutionHolder::cleanUp() {
    // Without a mark only the level is reset, so repeated calls do no harm.
    if (mark_) {
        if (auto* parent = mark_->parent()) parent->removeChild(mark_.get());
        gui::GraphicHelper::library()->cleanUpLowResGraphic(mark_);
        mark_.reset();
    }
    level_ = 0;
}

}  // namespace project_designer::views::containers::holders::low_resolution
