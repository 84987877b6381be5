#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mobile/module/analytics/events/MPTrackableEvent.h"

namespace mobile::model::domain {
class Album;
class AlbumImage;
}  // namespace mobile::model::domain

namespace mobile::module::analytics::events {

// "IMAGE_SOURCE_SELECTED" with "source" (photoSourceName) and
// "workflowMode" (from the destination's selection mode). The sender keeps
// it while the source's authorisation is pending: trackAuthRequired()
// reports "IMAGE_SOURCE_AUTH_REQUIRED", trackAuthResult() then
// "IMAGE_SOURCE_AUTH_COMPLETE" or "IMAGE_SOURCE_AUTH_UNSUCCESSFUL", each with
// a property object of its own holding the same two values.
class MPImageSourceSelected : public MPTrackableEvent {
public:
    static constexpr const char* NAME = "IMAGE_SOURCE_SELECTED";
    static constexpr const char* AUTH_REQUIRED = "IMAGE_SOURCE_AUTH_REQUIRED";
    static constexpr const char* AUTH_COMPLETE = "IMAGE_SOURCE_AUTH_COMPLETE";
    static constexpr const char* AUTH_UNSUCCESSFUL = "IMAGE_SOURCE_AUTH_UNSUCCESSFUL";

    MPImageSourceSelected(const std::string& sourceId, int selectionMode);
    void trackAuthRequired() const;
    void trackAuthResult(bool success) const;

private:
    void trackFollowUp(const char* name) const;
};

// "ALBUM_SELECTED" with the album's "source" (left out for an album without
// one), "albumName" and "imageCount".
class MPAlbumSelected : public MPTrackableEvent {
public:
    static constexpr const char* NAME = "ALBUM_SELECTED";
    explicit MPAlbumSelected(const model::domain::Album& album);
};

// "IMAGE_SELECTION_COMPLETE": "sources", each photo-source name of the
// chosen photos once, in the order the photos first show it;
// "imagesSelected", their number; and "workflowMode".
class MPImageSelectionComplete : public MPTrackableEvent {
public:
    static constexpr const char* NAME = "IMAGE_SELECTION_COMPLETE";
    MPImageSelectionComplete(const std::vector<std::shared_ptr<model::domain::AlbumImage>>& images, int selectionMode);
};

}  // namespace mobile::module::analytics::events
