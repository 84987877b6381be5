/*
 * Builds the start and completion events of an upload attempt and passes them to a sink, of which
 * the catalogue one turns each into a trackable event.
 */
#include "mobile/service/media/upload/UploadAnalytics.h"

#include "mobile/model/domain/AlbumImage.h"
#include "mobile/module/analytics/events/MPTrackableEvent.h"
#include "platform/core/Clock.h"

namespace mobile::service::media {

void CatalogueUploadAnalytics::track(const std::string& eventName, const platform::Value& properties) {
    module::analytics::events::MPTrackableEvent(eventName, properties.clone()).track();
}

MPUploadStarted::MPUploadStarted(std::shared_ptr<UploadAnalytics> sink, const model::domain::AlbumImage& image)
    : sink_(std::move(sink)), madeAt_(platform::Clock::current().now()) {
    // Read once, here: the online uploader clears the photo's transfer size before it tracks
    // completion, yet both events must carry the same numbers. Without a size both are 0.
    const auto dims = image.getTransferDim();
    properties_ = platform::Value::object({{"width", dims ? dims->width() : 0},
                                           {"height", dims ? dims->height() : 0},
                                           {"fileSize", image.fileSize}});
}

void MPUploadStarted::track() {
    if (sink_) sink_->track(UPLOAD_STARTED, properties_);
}

void MPUploadStarted::trackCompletion() {
    // A clone, so that `uploadTime` does not end up in the stored properties.
    auto props = properties_.clone();
    // The clock counts milliseconds: a difference of 2500 is sent as 2.5.
    props.set("uploadTime", (platform::Clock::current().now() - madeAt_) / 1000.0);
    if (sink_) sink_->track(UPLOAD_COMPLETE, props);
}

}  // namespace mobile::service::media
