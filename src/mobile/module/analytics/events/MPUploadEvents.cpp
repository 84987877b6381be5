/*
 * Builds the two upload events; the completion event is made from the started event's own
 * properties, so both carry the same sizes.
 */
#include "mobile/module/analytics/events/MPUploadEvents.h"

#include "platform/core/Clock.h"

namespace mobile::module::analytics::events {

using platform::Value;

MPUploadComplete::MPUploadComplete(Value props) : MPTrackableEvent(NAME, std::move(props)) {}

MPUploadStarted::MPUploadStarted(std::int64_t width, std::int64_t height, std::int64_t fileSize)
    : MPTrackableEvent(NAME, Value::object({{"width", width}, {"height", height}, {"fileSize", fileSize}})),
      startedAt_(platform::Clock::current().now()) {}

void MPUploadStarted::trackCompletion() {
    // Set before props() is handed on, so the completion event includes it; a gap of 2500 ms is
    // reported as 2.5.
    mutableProps().set("uploadTime", (platform::Clock::current().now() - startedAt_) / 1000.0);
    MPUploadComplete(props()).track();
}

}  // namespace mobile::module::analytics::events
