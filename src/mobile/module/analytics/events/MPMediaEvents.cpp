/*
 * Builds the events for choosing a photo source, an album and finally the photos, passing source
 * ids through photoSourceName() so that the three name a source alike. The source event also
 * serves as a template for the later authorisation reports, which reuse its stored values.
 */
#include "mobile/module/analytics/events/MPMediaEvents.h"

#include <algorithm>

#include "mobile/model/domain/Album.h"
#include "mobile/model/domain/AlbumImage.h"
#include "mobile/model/transient/AlbumSource.h"
#include "mobile/module/analytics/events/MPWorkflowMode.h"

namespace mobile::module::analytics::events {

using platform::Value;

MPImageSourceSelected::MPImageSourceSelected(const std::string& sourceId, int selectionMode)
    : MPTrackableEvent(NAME, Value::object({{"source", photoSourceName(sourceId)},
                                            {"workflowMode", MPWorkflowMode::forSelectionMode(selectionMode)}})) {}

void MPImageSourceSelected::trackAuthRequired() const { trackFollowUp(AUTH_REQUIRED); }

// Reports one outcome per call and keeps no record of it, so the sender must call it once per
// attempt.
void MPImageSourceSelected::trackAuthResult(bool success) const {
    trackFollowUp(success ? AUTH_COMPLETE : AUTH_UNSUCCESSFUL);
}

// Sends a separate event at once and leaves this one unchanged, so the follow-ups repeat the
// source and mode fixed at construction.
void MPImageSourceSelected::trackFollowUp(const char* name) const {
    MPTrackableEvent(name, Value::object({{"source", props()["source"]}, {"workflowMode", props()["workflowMode"]}}))
        .track();
}

namespace {
Value albumProps(const model::domain::Album& album) {
    auto props = Value::object();
    // An empty id is tested before the name lookup, so the key is absent rather than blank.
    if (!album.getAlbumSourceId().empty()) props.set("source", photoSourceName(album.getAlbumSourceId()));
    props.set("albumName", album.name);
    props.set("imageCount", album.getImageCount());
    return props;
}

Value selectionProps(const std::vector<std::shared_ptr<model::domain::AlbumImage>>& images, int selectionMode) {
    std::vector<std::string> names;
    for (const auto& image : images) {
        if (!image) continue;
        auto name = photoSourceName(image->mediaSource);
        // Duplicates are judged by the reported name, not the raw mediaSource: photos named A, B,
        // A give [A, B], and two ids sharing a name appear once.
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    auto sources = Value::array();
    for (const auto& name : names) sources.push(name);
    return Value::object({{"sources", sources},
                          {"imagesSelected", static_cast<std::int64_t>(images.size())},
                          {"workflowMode", MPWorkflowMode::forSelectionMode(selectionMode)}});
}
}  // namespace

MPAlbumSelected::MPAlbumSelected(const model::domain::Album& album) : MPTrackableEvent(NAME, albumProps(album)) {}

MPImageSelectionComplete::MPImageSelectionComplete(
    const std::vector<std::shared_ptr<model::domain::AlbumImage>>& images, int selectionMode)
    : MPTrackableEvent(NAME, selectionProps(images, selectionMode)) {}

}  // namespace mobile::module::analytics::events
