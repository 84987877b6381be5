/*
 * Defines the events for network state, transfer server search, FTP transfers and background image
 * uploads. Each class fixes its type texts as constants, takes the type at construction and stores
 * any details by value, so a clone has its own copy of them.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Event.h"

namespace mobile::ane::events {

// Carries no details of its own; a listener has to ask elsewhere for the connection's present
// state.
class NetworkAssistantEvent : public platform::Event {
public:
    static constexpr const char* CONNECTION_UPDATED = "NetworkAssistant.connectionUpdated";
    explicit NetworkAssistantEvent(std::string type) : Event(std::move(type)) {}
    // Copies this exact class; a class derived from it needs its own clone, or its copies lose the
    // derived part.
    std::shared_ptr<platform::Event> clone() const override {
        return std::make_shared<NetworkAssistantEvent>(*this);
    }
};

class TransferLocatorEvent : public platform::Event {
public:
    static constexpr const char* TRANSFER_SERVER_LOCATED = "TransferServerLocator.Located";
    static constexpr const char* TRANSFER_SERVER_UNAVAILABLE = "TransferServerLocator.Unavailable";
    TransferLocatorEvent(std::string type, std::string details)
        : Event(std::move(type)), details(std::move(details)) {}
    std::string details;
    std::shared_ptr<platform::Event> clone() const override {
        return std::make_shared<TransferLocatorEvent>(*this);
    }
};

class FTPClientEvent : public platform::Event {
public:
    static constexpr const char* CONNECTION_ESTABLISHED = "FTPClient.ConnectionEstablished";
    static constexpr const char* CONNECTION_FAILED = "FTPClient.ConnectionFailed";
    static constexpr const char* UPLOAD_COMPLETE = "FTPClient.UploadComplete";
    static constexpr const char* UPLOAD_PROGRESS = "FTPClient.UploadProgress";
    static constexpr const char* UPLOAD_FAILED = "FTPClient.UploadFailed";
    static constexpr const char* DOWNLOAD_COMPLETE = "FTPClient.DownloadComplete";
    static constexpr const char* DOWNLOAD_FAILED = "FTPClient.DownloadFailed";

    // Both counts default to 0, so an event built without them reads as 0 of 0 bytes; check
    // bytesTotal before dividing for a percentage. With 250 of 1000 bytes the share is 25 percent.
    explicit FTPClientEvent(std::string type, int64_t bytesUploaded = 0, int64_t bytesTotal = 0)
        : Event(std::move(type)), bytesUploaded(bytesUploaded), bytesTotal(bytesTotal) {}
    int64_t bytesUploaded;
    int64_t bytesTotal;
    std::shared_ptr<platform::Event> clone() const override {
        return std::make_shared<FTPClientEvent>(*this);
    }
};

// One transfer of the background uploader.
struct ImageUploadInfo {
    std::string id;
    int64_t bytesTotal = 0;
    int64_t bytesUploaded = 0;
    // Unset is distinct from an empty text: no error was recorded.
    std::optional<std::string> error;
    std::optional<std::string> response;
};

// Its type texts have no class prefix, unlike those of the other events here.
class ImageUploaderEvent : public platform::Event {
public:
    static constexpr const char* IMAGE_UPLOAD_COMPLETE = "IMAGE_UPLOAD_COMPLETE";
    static constexpr const char* IMAGE_UPLOAD_FAILURE = "IMAGE_UPLOAD_FAILURE";
    static constexpr const char* IMAGE_UPLOAD_PROGRESS = "IMAGE_UPLOAD_PROGRESS";
    ImageUploaderEvent(std::string type, ImageUploadInfo info)
        : Event(std::move(type)), info(std::move(info)) {}
    ImageUploadInfo info;
    std::shared_ptr<platform::Event> clone() const override {
        return std::make_shared<ImageUploaderEvent>(*this);
    }
};

}  // namespace mobile::ane::events
