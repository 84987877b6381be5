#include "mobile/ane/ImageAssistant.h"

#include <cmath>
#include <filesystem>

#include "mobile/ane/CorvaneExtension.h"
#include "mobile/ane/events/ImageAssistantEvent.h"
#include "platform/core/CheckedNumber.h"
#include "platform/core/Diagnostics.h"
#include "platform/native/NativeRuntime.h"

namespace mobile::ane {

using events::ImageAssistantEvent;
using platform::NativeRuntime;

namespace {
int nativeInt(const NativeValue& v) {
    return platform::integerOr<int>(v.toNumber(), 0, "ImageAssistant", "a reply field");
}
bool isKnownType(const std::string& t) {
    return t == ImageAssistantEvent::DEVICE_ALBUMS_READY ||
           t == ImageAssistantEvent::ALBUM_THUMBNAIL_READY ||
           t == ImageAssistantEvent::THUMBNAIL_IMAGE_READY ||
           t == ImageAssistantEvent::DESIGN_IMAGE_READY ||
           t == ImageAssistantEvent::UPLOAD_IMAGE_READY ||
           t == ImageAssistantEvent::IMAGE_RESIZING_COMPLETE ||
           t == ImageAssistantEvent::IMAGES_AUTH_REQUEST_COMPLETE ||
           t == ImageAssistantEvent::URLS_CONVERSION_COMPLETE;
}
}  // namespace

ImageAssistant::ImageAssistant() : ExtensionContextInterface(CONTEXT_TYPE) {}

void ImageAssistant::loadAlbums() {
    ++albumLoadsPending_;
    call("loadAlbums");
}

void ImageAssistant::createAlbumThumbnail(const std::string& albumId) {
    call("createAlbumThumbnail", albumId);
}

void ImageAssistant::answerNow(const std::string& type, bool success, const std::string& error,
                               const AnyObject& obj) {
    auto result = std::make_shared<ImageAssistantResult>();
    result->success = success;
    if (!error.empty()) result->error = error;
    result->obj = obj;
    dispatch<ImageAssistantEvent>(type, result);
}

void ImageAssistant::process(const char* replyType, const char* busyText, const AnyObject& obj,
                             const std::function<bool()>& callNativeSide) {
    auto slot = processObjects_.find(replyType);
    if (slot != processObjects_.end() && slot->second) {
        answerNow(replyType, false, busyText, obj);
        return;
    }
    if (obj) processObjects_[replyType] = obj;
    // Without a native side no reply would ever come: answer the failure now
    // and free the slot, so that no caller waits for ever.
    if (!callNativeSide()) {
        processObjects_.erase(replyType);
        answerNow(replyType, false, NO_NATIVE_PROCESSING, obj);
    }
}

void ImageAssistant::processImageThumbnail(const std::string& nativeUrl, const std::string& albumId,
                                           AnyObject obj) {
    process(ImageAssistantEvent::THUMBNAIL_IMAGE_READY, BUSY_THUMBNAIL, obj, [&] {
        call("processImageThumbnail", nativeUrl, albumId);
        return !lastCallFailed();
    });
}

void ImageAssistant::processImageForDesign(const std::string& nativeUrl, const std::string& albumId,
                                           AnyObject obj) {
    process(ImageAssistantEvent::DESIGN_IMAGE_READY, BUSY_DESIGN, obj, [&] {
        call("processImageForDesign", nativeUrl, albumId);
        return !lastCallFailed();
    });
}

void ImageAssistant::processImageForUpload(const std::string& nativeUrl, const std::string& albumId,
                                           AnyObject obj, int newMaxWidth, int newMaxHeight,
                                           int compressionQuality) {
    process(ImageAssistantEvent::UPLOAD_IMAGE_READY, BUSY_UPLOAD, obj, [&] {
        if (hasDirectImageAccess() && (newMaxWidth == 0 || newMaxHeight == 0)) {
            handleStatus(ImageAssistantEvent::UPLOAD_IMAGE_READY,
                         NativeValue::object({{"success", true},
                                              {"path", nativeUrl},
                                              {"width", 0},
                                              {"height", 0}}));
            return true;
        }
        call("processImageForUpload", nativeUrl, albumId, newMaxWidth, newMaxHeight,
             compressionQuality);
        return !lastCallFailed();
    });
}

void ImageAssistant::resizeImage(const std::shared_ptr<ResizeRequest>& resizeRequest) {
    AnyObject obj(resizeRequest);
    process(ImageAssistantEvent::IMAGE_RESIZING_COMPLETE, BUSY_RESIZE, obj, [&] {
        call("resizeImage", resizeRequest ? resizeRequest->toNative() : NativeValue::null());
        return !lastCallFailed();
    });
}

void ImageAssistant::converLegacyUrls(const std::vector<std::string>& urls) {
    auto list = NativeValue::array();
    for (auto& u : urls) list.push(u);
    call("convertUrls", list);
}

void ImageAssistant::requestAccessAuth() {
    if (CorvaneExtension::isAndroid()) {
        if (awaitingPermission_) return;
        awaitingPermission_ = true;
        std::weak_ptr<void> alive = tracker();
        NativeRuntime::current().requestPermission(
            NativeRuntime::PERMISSION_CAMERA_ROLL, [this, alive](const std::string& status) {
                if (alive.expired()) return;
                awaitingPermission_ = false;
                bool granted = status == NativeRuntime::STATUS_GRANTED;
                auto data = NativeValue::object({{"success", granted}});
                if (!granted) data.set("details", status);
                handleStatus(ImageAssistantEvent::IMAGES_AUTH_REQUEST_COMPLETE, data);
            });
        return;
    }
    call("requestAccessAuth");
}

int ImageAssistant::getAuthStatus() {
    if (CorvaneExtension::isAndroid()) {
        return NativeRuntime::current().permissionStatus(NativeRuntime::PERMISSION_CAMERA_ROLL) ==
                       NativeRuntime::STATUS_GRANTED
                   ? AUTH_STATUS_GRANTED
                   : AUTH_STATUS_UNKNOWN;
    }
    return nativeInt(call("getAuthStatus"));
}

void ImageAssistant::initialise(int thumbnailSize, int designSize, const std::string& cacheDir) {
    std::error_code ec;
    std::filesystem::create_directories(cacheDir, ec);
    if (ec) platform::warn("ImageAssistant", "Cannot create " + cacheDir + ": " + ec.message());
    call("initialise", thumbnailSize, designSize, cacheDir);
}

bool ImageAssistant::hasDirectImageAccess() const { return !CorvaneExtension::isIOS(); }

void ImageAssistant::processEventsAfterAccessError() {
    if (!eventsQueue_) return;
    auto held = std::move(*eventsQueue_);
    eventsQueue_.reset();
    for (auto& e : held) dispatchEvent(e);
}

void ImageAssistant::dispose() {
    processObjects_.clear();
    eventsQueue_.reset();
    ExtensionContextInterface::dispose();
}

void ImageAssistant::handleStatus(const std::string& type, const NativeValue& data) {
    if (!isKnownType(type)) {
        platform::warn("ImageAssistant", "Unknown status dropped: " + type);
        return;
    }
    // Each load is answered once; albums ready with no load asked are the
    // native side's own news of a changed library.
    bool announced = false;
    if (type == ImageAssistantEvent::DEVICE_ALBUMS_READY) {
        announced = albumLoadsPending_ == 0;
        if (!announced) --albumLoadsPending_;
    }
    std::shared_ptr<ImageAssistantResult> result;
    if (hasEventListener(type)) result = std::make_shared<ImageAssistantResult>();

    AnyObject obj;
    auto slot = processObjects_.find(type);
    if (slot != processObjects_.end()) {
        obj = slot->second;
        processObjects_.erase(slot);
    }

    bool readsFields = type != ImageAssistantEvent::ALBUM_THUMBNAIL_READY &&
                       type != ImageAssistantEvent::URLS_CONVERSION_COMPLETE &&
                       type != ImageAssistantEvent::IMAGES_AUTH_REQUEST_COMPLETE;
    bool unreadable = readsFields && !data.isObject();
    if (unreadable) platform::warn("ImageAssistant", type + " reply without readable fields");

    bool success = false;
    std::optional<std::string> error;
    DevicePhotoPtr photo;
    std::optional<std::vector<DeviceAlbum>> albums;
    auto details = [&]() -> std::optional<std::string> {
        if (unreadable) return std::string(UNREADABLE_REPLY);
        auto d = data.get("details");
        if (d.isNullish()) return std::nullopt;
        return d.toString();
    };

    if (type == ImageAssistantEvent::ALBUM_THUMBNAIL_READY) {
        auto cover = call("getAlbumThumbnail");
        if (cover.isObject()) {
            success = true;
            photo = DevicePhoto::fromNative(cover);
        } else {
            error = FAILED_THUMBNAIL;
        }
    } else if (type == ImageAssistantEvent::DEVICE_ALBUMS_READY) {
        success = data.get("success").toBoolean();
        if (success) {
            auto list = call("getAlbums");
            albums.emplace();
            if (list.isArray())
                for (size_t i = 0; i < list.size(); ++i)
                    if (list.at(i).isObject()) albums->push_back(DeviceAlbum::fromNative(list.at(i)));
        } else {
            error = details();
        }
    } else if (type == ImageAssistantEvent::THUMBNAIL_IMAGE_READY ||
               type == ImageAssistantEvent::DESIGN_IMAGE_READY ||
               type == ImageAssistantEvent::UPLOAD_IMAGE_READY) {
        success = data.get("success").toBoolean();
        if (!success) {
            error = details();
        } else if (result) {
            photo = std::make_shared<DevicePhoto>();
            auto path = data.get("path");
            photo->thumbUrl = path.isNullish() ? "" : path.toString();
            photo->width = nativeInt(data.get("width"));
            photo->height = nativeInt(data.get("height"));
        }
    } else if (type == ImageAssistantEvent::IMAGE_RESIZING_COMPLETE) {
        success = data.get("success").toBoolean();
        if (!success) error = details();
    } else if (type == ImageAssistantEvent::IMAGES_AUTH_REQUEST_COMPLETE) {
        // The native side answers once the user has chosen; the runtime's own
        // request (Android) says what was chosen.
        success = !data.isObject() || !data.has("success") || data.get("success").toBoolean();
        if (!success) error = details();
    } else if (type == ImageAssistantEvent::URLS_CONVERSION_COMPLETE) {
        auto list = call("getConvertedUrls");
        auto urls = std::make_shared<std::vector<std::string>>();
        if (list.isArray())
            for (size_t i = 0; i < list.size(); ++i)
                urls->push_back(list.at(i).isNullish() ? "" : list.at(i).toString());
        obj = AnyObject(urls);
        success = true;
    }

    if (error && *error == ACCESS_ERROR &&
        hasEventListener(ImageAssistantEvent::IMAGES_ACCESS_ERROR) && !eventsQueue_) {
        eventsQueue_.emplace();
        dispatch<ImageAssistantEvent>(ImageAssistantEvent::IMAGES_ACCESS_ERROR);
    }

    if (!result) return;
    result->obj = obj;
    result->albums = std::move(albums);
    result->devicePhoto = photo;
    result->success = success;
    result->error = error;
    auto event = std::make_shared<ImageAssistantEvent>(type, result);
    event->announced = announced;
    if (eventsQueue_)
        eventsQueue_->push_back(event);
    else
        dispatchEvent(event);
}

}  // namespace mobile::ane
