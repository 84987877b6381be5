#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/ane/DevicePhoto.h"
#include "mobile/ane/ExtensionContextInterface.h"

namespace mobile::ane {

namespace events {
class ImageAssistantEvent;
}

// Facade of the "ImageAssistant" context: the device's photo albums and the
// native image processing. Long operations answer later with an
// ImageAssistantEvent; each processing kind takes one request at a time and
// refuses a second at once with its busy text.
class ImageAssistant : public ExtensionContextInterface {
public:
    static constexpr const char* CONTEXT_TYPE = "ImageAssistant";
    static constexpr int AUTH_STATUS_UNKNOWN = 0;
    static constexpr int AUTH_STATUS_GRANTED = 1;
    static constexpr int AUTH_STATUS_DENIED = 2;
    static constexpr const char* CACHE_DIR_NAME = "device-images-cache";
    static constexpr const char* BUSY_THUMBNAIL = "Already processing another thumbnail image";
    static constexpr const char* BUSY_DESIGN = "Already processing another design image";
    static constexpr const char* BUSY_UPLOAD = "Already processing another upload image";
    static constexpr const char* BUSY_RESIZE = "Already resizing another image";
    static constexpr const char* FAILED_THUMBNAIL = "Failed getting thumbnail";
    static constexpr const char* ACCESS_ERROR = "IMAGES_ACCESS_ERROR";
    // Failures the facade gives itself where no reply can come.
    static constexpr const char* NO_NATIVE_PROCESSING = "Native image processing is not available";
    static constexpr const char* UNREADABLE_REPLY = "Unreadable reply of the native image processing";

    ImageAssistant();

    void loadAlbums();
    void createAlbumThumbnail(const std::string& albumId);
    void processImageThumbnail(const std::string& nativeUrl, const std::string& albumId,
                               AnyObject obj = nullptr);
    void processImageForDesign(const std::string& nativeUrl, const std::string& albumId,
                               AnyObject obj = nullptr);
    void processImageForUpload(const std::string& nativeUrl, const std::string& albumId,
                               AnyObject obj = nullptr, int newMaxWidth = 0, int newMaxHeight = 0,
                               int compressionQuality = 90);
    void resizeImage(const std::shared_ptr<ResizeRequest>& resizeRequest);
    void converLegacyUrls(const std::vector<std::string>& urls);
    void requestAccessAuth();
    int getAuthStatus();
    void initialise(int thumbnailSize, int designSize, const std::string& cacheDir);
    bool hasDirectImageAccess() const;
    void processEventsAfterAccessError();

    bool isHoldingEvents() const { return eventsQueue_.has_value(); }
    void dispose() override;

protected:
    void handleStatus(const std::string& eventType, const NativeValue& data) override;

private:
    void process(const char* replyType, const char* busyText, const AnyObject& obj,
                 const std::function<bool()>& callNativeSide);
    void answerNow(const std::string& type, bool success, const std::string& error,
                   const AnyObject& obj);

    std::map<std::string, AnyObject> processObjects_;
    std::optional<std::vector<std::shared_ptr<events::ImageAssistantEvent>>> eventsQueue_;
    bool awaitingPermission_ = false;
    int albumLoadsPending_ = 0;
};

}  // namespace mobile::ane
