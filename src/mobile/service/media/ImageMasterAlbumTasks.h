#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/model/domain/AlbumImage.h"
#include "mobile/model/domain/AlbumImageSize.h"
#include "mobile/service/media/ImageMasterImpl.h"
#include "platform/core/EventDispatcher.h"

namespace mobile::service::media {

// A photo variant request shared by equal requests (ImageMasterImpl keys
// them by photo object and variant or box). Each holder releases it once;
// released by every holder before it really started, it leaves quietly.
class ImageMasterImpl::AlbumTask : public ui::AlbumImageDownloadNotifier,
                                   public std::enable_shared_from_this<ImageMasterImpl::AlbumTask> {
public:
    AlbumTask(ImageMasterImpl& owner, model::domain::AlbumImagePtr image, std::string key)
        : ui::AlbumImageDownloadNotifier(std::move(image)), owner_(owner), key_(std::move(key)) {}

    const std::string& key() const { return key_; }
    void hold() { ++holds_; }
    // One holder less; with none left a task that has not started leaves.
    void release();
    virtual void start() = 0;

protected:
    virtual bool started() const = 0;
    virtual void drop() {}
    // Leaves the provider's books, then tells the listeners.
    void succeed(const std::string& remoteUrl, const std::string& localUrl);
    void fail(const std::string& remoteUrl, const std::string& localUrl, const std::string& error);

    ImageMasterImpl& owner_;

private:
    std::string key_;
    int holds_ = 1;
};

// A remote photo's variant through the download queue: chosen by name or
// for a box, the next one tried when a download fails.
class ImageMasterImpl::RemoteAlbumTask : public ImageMasterImpl::AlbumTask {
public:
    RemoteAlbumTask(ImageMasterImpl& owner, model::domain::AlbumImagePtr image, std::string key,
                    std::optional<std::string> sizeName, int width, int height, std::string tactic)
        : AlbumTask(owner, std::move(image), std::move(key)), sizeName_(std::move(sizeName)), width_(width),
          height_(height), tactic_(std::move(tactic)) {}

    void start() override { attempt(true); }

protected:
    bool started() const override;
    void drop() override;

private:
    model::domain::AlbumImageSizePtr chooseSize() const;
    void attempt(bool first);
    void ended(platform::Event& e);

    std::optional<std::string> sizeName_;
    int width_;
    int height_;
    std::string tactic_;
    model::domain::AlbumImageSizePtr size_;
    std::shared_ptr<ui::FileDownloadNotifier> download_;
    std::vector<platform::Subscription> listening_;
    std::string lastError_;
};

// A device photo's variant exported by the image assistant ("small" the
// thumbnail, "large" the design picture), one export at a time.
class ImageMasterImpl::DeviceExport : public ImageMasterImpl::AlbumTask {
public:
    DeviceExport(ImageMasterImpl& owner, model::domain::AlbumImagePtr image, std::string key,
                 model::domain::AlbumImageSizePtr size)
        : AlbumTask(owner, std::move(image), std::move(key)), size_(std::move(size)) {}

    // Queued on the device queue; the queue starts it in its turn.
    void start() override;
    void run();

protected:
    bool started() const override { return running_; }
    void drop() override;

private:
    void answered(platform::Event& e, const char* type);

    model::domain::AlbumImageSizePtr size_;
    bool running_ = false;
    platform::Subscription reply_;
};

}  // namespace mobile::service::media
