/*
 * Translates a selection mode and a photo source id into the words the analytics events use,
 * without keeping any state.
 */
#include "mobile/module/analytics/events/MPWorkflowMode.h"

#include "mobile/model/domain/AlbumImage.h"
#include "mobile/model/transient/ImageSelectionMode.h"

namespace mobile::module::analytics::events {

const char* MPWorkflowMode::forSelectionMode(int selectionMode) {
    // A mode other than MULTI_IMAGE, even an unknown number, counts as design.
    return selectionMode == model::transient::ImageSelectionMode::MULTI_IMAGE ? PRODUCT_SELECTION : PRODUCT_DESING;
}

std::string photoSourceName(const std::string& sourceId) {
    return sourceId == model::domain::AlbumImage::SOURCE_ONLINE ? "brisola" : sourceId;
}

}  // namespace mobile::module::analytics::events
