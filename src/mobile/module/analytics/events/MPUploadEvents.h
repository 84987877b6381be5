#pragma once

#include <cstdint>

#include "mobile/module/analytics/events/MPTrackableEvent.h"

namespace mobile::module::analytics::events {

// "UPLOAD_COMPLETE": the started event's properties with "uploadTime".
class MPUploadComplete : public MPTrackableEvent {
public:
    static constexpr const char* NAME = "UPLOAD_COMPLETE";
    explicit MPUploadComplete(platform::Value props);
};

// "UPLOAD_STARTED" with the pixel "width" and "height" and the "fileSize" in
// bytes of the file prepared for upload (never its address). The clock is
// read when the event is made: trackCompletion() adds "uploadTime", the
// seconds since then with their fraction, and reports "UPLOAD_COMPLETE".
class MPUploadStarted : public MPTrackableEvent {
public:
    static constexpr const char* NAME = "UPLOAD_STARTED";
    MPUploadStarted(std::int64_t width, std::int64_t height, std::int64_t fileSize);
    void trackCompletion();

private:
    double startedAt_;
};

}  // namespace mobile::module::analytics::events
