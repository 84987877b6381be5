#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/ane/AnyObject.h"
#include "mobile/ane/MobileNative.h"
#include "platform/core/Value.h"

namespace mobile::ane {

// One photo of the device as the native side and the application exchange it.
// Records are shared and compared by identity.
class DevicePhoto {
public:
    // An album id (text) from the native side, or the application's record.
    AnyObject association;
    int width = 0;
    int height = 0;
    std::string nativeUrl;
    int orientation = 0;  // EXIF numbering 1..8; 0 unset
    int index = 0;
    std::string thumbUrl;
    double creationDate = 0;  // seconds since the epoch

    // Copies every key of a native object that names a field; other keys are
    // ignored. Answers whether anything was copied.
    bool assignFrom(const platform::Value& object);
    static std::shared_ptr<DevicePhoto> fromNative(const platform::Value& object);
    platform::Value toNative() const;

    // The ids of further device albums that show this photo (photo grid only).
    void clearAlbums(MobileNativeScope) { albums_.reset(); }
    void addAlbum(MobileNativeScope, const std::string& albumId);
    bool hasAlbum(MobileNativeScope, const std::string& albumId) const;
    const std::optional<std::vector<std::string>>& albums(MobileNativeScope) const { return albums_; }

private:
    std::optional<std::vector<std::string>> albums_;
};

using DevicePhotoPtr = std::shared_ptr<DevicePhoto>;

// One album of the device; the album whose id is "" holds all photos.
struct DeviceAlbum {
    std::string id;
    std::string name;
    int imageCount = 0;

    static DeviceAlbum fromNative(const platform::Value& object);
};

// A resize job of the native image processing.
class ResizeRequest {
public:
    static constexpr int SCALE_MODE_ASPECT_FIT = 0;
    static constexpr int SCALE_MODE_ASPECT_FILL = 1;
    static constexpr int SCALE_MODE_FILL = 2;

    ResizeRequest(std::string sourcePath, std::string destinationPath)
        : sourcePath_(std::move(sourcePath)), destinationPath_(std::move(destinationPath)) {}

    const std::string& sourcePath() const { return sourcePath_; }
    const std::string& destinationPath() const { return destinationPath_; }
    int width = 0;
    int height = 0;
    int scaleMode = SCALE_MODE_ASPECT_FIT;
    int compressionQuality = 100;

    platform::Value toNative() const;

private:
    std::string sourcePath_;
    std::string destinationPath_;
};

// The outcome of one operation of the image assistant.
struct ImageAssistantResult {
    bool success = false;
    std::optional<std::string> error;
    DevicePhotoPtr devicePhoto;
    std::optional<std::vector<DeviceAlbum>> albums;
    // The caller's object; for a URL conversion a std::vector<std::string>.
    AnyObject obj;
};

using ImageAssistantResultPtr = std::shared_ptr<ImageAssistantResult>;

}  // namespace mobile::ane
