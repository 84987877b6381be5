#pragma once

#include <memory>

#include "mobile/model/domain/AlbumImage.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/service/media/download/QueueLink.h"
#include "mobile/util/queue/IQueueTask.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Lifetime.h"

namespace mobile::ane {
class ImageAssistant;
struct ImageAssistantResult;
}
namespace mobile::util {
class FileCacheUtil;
}

namespace mobile::service::media {

// Has the native image processor prepare a device photo's "small" size
// (the thumbnail) or "large" size (the design image), as a task of the
// media provider's device queue, and is its own notifier. The prepared
// file becomes the size's local URL and is recorded in the disk cache where
// the platform reads photo files directly, unless it is the photo's own
// file. Outcomes, always after the call that queued the loader has returned:
// "albumImageMediaDownloaded" (the photo's native URL, the file) or
// "albumImageMediaDownloadFailed" (the native URL, no file, the processor's
// error; logged under "DeviceImageDownloader").
// start() throws std::logic_error without a size ("No size available for
// Device image") and for another size ("Original image cannot be generated
// for device images"). Equal for the same photo object and size name.
class DeviceImageLoader final : public ui::AlbumImageDownloadNotifier,
                                public ProviderTask,
                                public std::enable_shared_from_this<DeviceImageLoader> {
public:
    DeviceImageLoader(std::shared_ptr<ane::ImageAssistant> assistant, std::shared_ptr<util::FileCacheUtil> cache,
                      model::domain::AlbumImagePtr image, model::domain::AlbumImageSizePtr size);

    void start(util::queue::IQueueTaskCompleteDelegate& delegate) override;
    bool equals(const util::queue::IQueueTask& other) const override;

private:
    void answered(platform::Event& event);
    void finish(const std::shared_ptr<const ane::ImageAssistantResult>& result);

    std::shared_ptr<ane::ImageAssistant> assistant_;
    std::shared_ptr<util::FileCacheUtil> cache_;
    model::domain::AlbumImageSizePtr size_;
    platform::Subscription reply_;
    bool starting_ = false;
    platform::Lifetime life_;
};

}  // namespace mobile::service::media
