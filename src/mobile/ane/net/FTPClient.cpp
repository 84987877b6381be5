#include "mobile/ane/net/FTPClient.h"

#include <cmath>

#include "mobile/ane/events/NetEvents.h"
#include "platform/core/CheckedNumber.h"
#include "platform/core/Diagnostics.h"

namespace mobile::ane::net {

using events::FTPClientEvent;
using events::ImageUploaderEvent;
using events::ImageUploadInfo;

namespace {
int64_t integer(const NativeValue& v) {
    if (v.isNullish()) return 0;
    return platform::integerOr<int64_t>(v.toNumber(), 0, "FTPClient", "a byte count");
}
}  // namespace

FTPClient::FTPClient() : ExtensionContextInterface(CONTEXT_TYPE) {}

void FTPClient::connect(const std::string& host, int port, const std::string& username,
                        const std::string& password, const std::string& workingDir, bool useFTPS,
                        bool isPassive) {
    std::string dir = workingDir;
    if (dir.empty()) {
        dir = "/";
        workingDir_ = "/";
    } else {
        workingDir_ = dir.back() == '/' ? dir : dir + "/";
    }
    if (port == 0) port = DEFAULT_PORT;
    call("connect", host, port, username, password, dir, useFTPS, isPassive);
}

void FTPClient::uploadFile(const std::string& nativePath, const std::string& remoteName,
                           const std::optional<std::string>& encryptionKey) {
    call("uploadFile", nativePath, remoteName, encryptionKey.value_or(""));
}

void FTPClient::uploadText(const std::string& text, const std::string& remoteName,
                           const std::optional<std::string>& encryptionKey) {
    call("uploadText", text, remoteName, encryptionKey.value_or(""));
}

void FTPClient::downloadFile(const std::string& nativePath, const std::string& remoteName) {
    call("downloadFile", nativePath, remoteName);
}

void FTPClient::disconnect() { call("disconnect"); }

void FTPClient::handleStatus(const std::string& eventType, const NativeValue& data) {
    if (eventType == FTPClientEvent::UPLOAD_PROGRESS) {
        dispatch<FTPClientEvent>(eventType, integer(data.get("bytesUploaded")),
                                 integer(data.get("bytesTotal")));
        return;
    }
    if (eventType == FTPClientEvent::CONNECTION_ESTABLISHED ||
        eventType == FTPClientEvent::CONNECTION_FAILED ||
        eventType == FTPClientEvent::UPLOAD_COMPLETE || eventType == FTPClientEvent::UPLOAD_FAILED ||
        eventType == FTPClientEvent::DOWNLOAD_COMPLETE ||
        eventType == FTPClientEvent::DOWNLOAD_FAILED) {
        dispatch<FTPClientEvent>(eventType);
        return;
    }
    platform::warn("FTPClient", "Unknown status dropped: " + eventType);
}

ImageUploader::ImageUploader() : ExtensionContextInterface(CONTEXT_TYPE) {}

void ImageUploader::uploadImageFile(const std::string& id, const std::string& filePath,
                                    const std::string& uploadUrl, bool waitForResponse) {
    call("uploadImageFile", id, filePath, uploadUrl, waitForResponse);
}

void ImageUploader::cancelUpload(const std::string& id) { call("cancelUpload", id); }

void ImageUploader::handleStatus(const std::string& eventType, const NativeValue& data) {
    bool known = eventType == ImageUploaderEvent::IMAGE_UPLOAD_COMPLETE ||
                 eventType == ImageUploaderEvent::IMAGE_UPLOAD_FAILURE ||
                 eventType == ImageUploaderEvent::IMAGE_UPLOAD_PROGRESS;
    if (!known) {
        platform::warn("ImageUploader", "Unknown status dropped: " + eventType);
        return;
    }
    if (!data.isObject()) {
        platform::warn("ImageUploader", eventType + " without data dropped");
        return;
    }
    ImageUploadInfo info;
    auto id = data.get("id");
    info.id = id.isNullish() ? "" : id.toString();
    if (eventType == ImageUploaderEvent::IMAGE_UPLOAD_COMPLETE) {
        auto r = data.get("response");
        if (!r.isNullish()) info.response = r.toString();
    } else if (eventType == ImageUploaderEvent::IMAGE_UPLOAD_FAILURE) {
        auto d = data.get("details");
        if (!d.isNullish()) info.error = d.toString();
    } else {
        info.bytesUploaded = integer(data.get("bytesUploaded"));
        info.bytesTotal = integer(data.get("bytesTotal"));
    }
    dispatch<ImageUploaderEvent>(eventType, std::move(info));
}

}  // namespace mobile::ane::net
