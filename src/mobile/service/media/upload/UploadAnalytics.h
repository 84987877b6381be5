#pragma once

#include <memory>
#include <string>

#include "platform/core/Value.h"

namespace mobile::model::domain {
class AlbumImage;
}

namespace mobile::service::media {

// Where the uploaders' analytics events go (tests give their own).
class UploadAnalytics {
public:
    virtual ~UploadAnalytics() = default;
    virtual void track(const std::string& eventName, const platform::Value& properties) = 0;
};

// The application's: each event reported through the analytics catalogue
// (an MPTrackableEvent of that name and properties), which holds it until
// the user's consent.
class CatalogueUploadAnalytics final : public UploadAnalytics {
public:
    void track(const std::string& eventName, const platform::Value& properties) override;
};

// "UPLOAD_STARTED" of one attempt with the photo's transfer `width` and
// `height` and its `fileSize`; trackCompletion() sends "UPLOAD_COMPLETE"
// with the same properties and `uploadTime`, the seconds (with fraction)
// since this object was made. Without a sink nothing is sent.
class MPUploadStarted {
public:
    static constexpr const char* UPLOAD_STARTED = "UPLOAD_STARTED";
    static constexpr const char* UPLOAD_COMPLETE = "UPLOAD_COMPLETE";

    MPUploadStarted(std::shared_ptr<UploadAnalytics> sink, const model::domain::AlbumImage& image);
    void track();
    void trackCompletion();
    const platform::Value& properties() const { return properties_; }

private:
    std::shared_ptr<UploadAnalytics> sink_;
    platform::Value properties_;
    double madeAt_;
};

}  // namespace mobile::service::media
