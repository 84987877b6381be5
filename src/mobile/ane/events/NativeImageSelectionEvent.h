#pragma once

#include <optional>
#include <vector>

#include "mobile/ane/AnyObject.h"
#include "platform/core/Event.h"
#include "platform/core/Value.h"

namespace mobile::ane::events {

// A status of the native photo grid, carrying the application's own records.
class NativeImageSelectionEvent : public platform::Event {
public:
    static constexpr const char* IMAGE_SELECTED = "ImageSelection.ImageSelected";
    static constexpr const char* IMAGE_RESELECTED = "ImageSelection.ImageReselected";
    static constexpr const char* IMAGE_DESELECTED = "ImageSelection.ImageDeselected";
    static constexpr const char* ALL_IMAGES_SELECTED = "ImageSelection.AllImagesSelected";
    static constexpr const char* IMAGE_SELECTION_PREVENTED = "ImageSelection.ImageSelectionPrevented";
    static constexpr const char* IMAGE_PREVIEW_REQUESTED = "ImageSelection.ImagePreviewRequested";
    static constexpr const char* ALBUM_DISPLAYED = "ImageSelection.AlbumDisplayed";
    static constexpr const char* SELECTIONS_SYNC_REQUESTED = "ImageSelection.SelectionsSyncRequested";

    NativeImageSelectionEvent(std::string type, platform::Value data = platform::Value(),
                              AnyObject record = nullptr)
        : Event(std::move(type)), data(std::move(data)), record(std::move(record)) {}

    // The status data as it came (for ALL_IMAGES_SELECTED its "images" and
    // "isDone" are also given below).
    platform::Value data;
    // The record of the image for the selection events: its DevicePhoto, or
    // the online image's data.
    AnyObject record;
    // ALL_IMAGES_SELECTED: the records selected, or none.
    std::optional<std::vector<AnyObject>> images;
    bool isDone = false;

    std::shared_ptr<platform::Event> clone() const override {
        return std::make_shared<NativeImageSelectionEvent>(*this);
    }
};

}  // namespace mobile::ane::events
