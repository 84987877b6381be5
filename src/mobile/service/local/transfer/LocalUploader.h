#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace mobile::service::local::transfer {

// Hears the outcome of one kiosk transfer: any number of progress reports,
// then exactly one transferComplete.
class LocalTransferDelegate {
public:
    virtual ~LocalTransferDelegate() = default;
    virtual void transferComplete(bool success, const std::optional<std::string>& errorDetails = std::nullopt) = 0;
    virtual void transferProgressReceived(int64_t bytesTransferred, int64_t bytesTotal) = 0;
};

// The upload half of the kiosk link: texts and files sent under a path
// relative to the kiosk's "Mobile/" folder (the order link) or its working
// directory (the photo transfer), encrypted with the transfer key once one
// is set (the Base64 text of 32 key bytes; none for no key).
class LocalUploader {
public:
    virtual ~LocalUploader() = default;
    virtual void setEncryptionKey(const std::optional<std::string>& key) = 0;
    virtual void transferText(const std::string& networkPath, const std::string& content,
                              LocalTransferDelegate* delegate) = 0;
    virtual void transferFile(const std::string& networkPath, const std::string& nativePath,
                              LocalTransferDelegate* delegate) = 0;
};

}  // namespace mobile::service::local::transfer
