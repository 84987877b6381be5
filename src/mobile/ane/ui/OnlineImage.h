#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "mobile/ane/AnyObject.h"
#include "mobile/ane/MobileNative.h"
#include "platform/core/Value.h"

namespace mobile::ane::ui {

// One image of an online album as the native photo grid knows it.
class OnlineImage {
public:
    std::string id;     // unique within its album
    std::string album;  // the album key of its source
    int orientation = 0;
    std::optional<std::string> thumbUrl;
    AnyObject data;  // the application's record, handed back on selection

    // {"id", "thumbUrl" (null when none), "orientation"}; album and data stay here.
    platform::Value getNativeObj(MobileNativeScope) const;
};

using OnlineImagePtr = std::shared_ptr<OnlineImage>;

// An online album shown in the grid, as a numbered list of images.
class IOnlineAlbumSource {
public:
    virtual ~IOnlineAlbumSource() = default;
    // The number of images, including those whose info is not loaded yet.
    virtual int getCount() = 0;
    // The album key.
    virtual std::string getAlbumId() = 0;
    // The position of the image's data in the album, or -1.
    virtual int getIndex(const OnlineImage& image) = 0;
    // Fills the record from the image at `index` and answers true; false,
    // leaving the record untouched, when that image is not loaded yet.
    virtual bool setImageInfo(int index, OnlineImage& image) = 0;
};

// A request for the info of one image of the shown album.
class IOnlineImageRequest {
public:
    virtual ~IOnlineImageRequest() = default;
    virtual int index() const = 0;
    virtual const std::string& album() const = 0;
    virtual void setResponse(OnlineImagePtr image) = 0;
    virtual void setFailed() = 0;
    virtual void setCanceled() = 0;
};

// A request for the local thumbnail file of one online image.
class IOnlineThumbnailRequest {
public:
    virtual ~IOnlineThumbnailRequest() = default;
    virtual const OnlineImagePtr& image() const = 0;
    virtual void setResponse(const std::string& thumbUrl) = 0;
    virtual void setFailed() = 0;
    virtual void setCanceled() = 0;
};

// Answers the grid's requests. Every request handed over is answered exactly
// once (response, failure or cancellation), possibly inside the load call; a
// cancellation answers only a request still waiting.
class IOnlineImageLoader {
public:
    virtual ~IOnlineImageLoader() = default;
    virtual void loadInfo(const std::shared_ptr<IOnlineImageRequest>& request) = 0;
    virtual void cancelInfoRequest(const std::shared_ptr<IOnlineImageRequest>& request) = 0;
    virtual void loadThumbnail(const std::shared_ptr<IOnlineThumbnailRequest>& request) = 0;
    virtual void cancelThumbnailRequest(const std::shared_ptr<IOnlineThumbnailRequest>& request) = 0;
};

// The grid's info request, reused from a pool.
class OnlineImageRequest final : public IOnlineImageRequest,
                                 public std::enable_shared_from_this<OnlineImageRequest> {
public:
    using Callback = std::function<void(OnlineImageRequest&)>;
    explicit OnlineImageRequest(Callback onResponse) : onResponse_(std::move(onResponse)) {}

    int index() const override { return index_; }
    const std::string& album() const override { return album_; }
    void setIndex(int i) { index_ = i; }
    void setAlbum(std::string a) { album_ = std::move(a); }

    const OnlineImagePtr& image() const { return image_; }
    bool isFailed() const { return failed_; }
    bool isCanceled() const { return canceled_; }

    void setResponse(OnlineImagePtr image) override;
    void setFailed() override;
    void setCanceled() override;
    // Empties the answer; index and album stay.
    void reset();

private:
    int index_ = 0;
    std::string album_;
    OnlineImagePtr image_;
    bool failed_ = false;
    bool canceled_ = false;
    Callback onResponse_;
};

// The grid's thumbnail request, reused from a pool.
class OnlineThumbnailRequest final
    : public IOnlineThumbnailRequest,
      public std::enable_shared_from_this<OnlineThumbnailRequest> {
public:
    using Callback = std::function<void(OnlineThumbnailRequest&)>;
    explicit OnlineThumbnailRequest(Callback onResponse) : onResponse_(std::move(onResponse)) {}

    const OnlineImagePtr& image() const override { return image_; }
    void setImage(OnlineImagePtr image) { image_ = std::move(image); }
    bool isFailed() const { return failed_; }
    bool isCanceled() const { return canceled_; }

    // Stores the path in the image's thumbUrl before the grid hears of it.
    void setResponse(const std::string& thumbUrl) override;
    void setFailed() override;
    void setCanceled() override;
    void reset();

private:
    OnlineImagePtr image_;
    bool failed_ = false;
    bool canceled_ = false;
    Callback onResponse_;
};

}  // namespace mobile::ane::ui
