#pragma once

#include <optional>
#include <string>

#include "mobile/ane/ExtensionContextInterface.h"

namespace mobile::ane::net {

// Facade of the "FTPClient" context: FTP or FTPS to an in-store kiosk, with
// uploads optionally enciphered by the native side under the key agreed in
// discovery (the Base64 text of the key; empty for plaintext).
class FTPClient : public ExtensionContextInterface {
public:
    static constexpr const char* CONTEXT_TYPE = "FTPClient";
    static constexpr int DEFAULT_PORT = 21;

    FTPClient();

    void connect(const std::string& host, int port, const std::string& username,
                 const std::string& password, const std::string& workingDir = "/",
                 bool useFTPS = false, bool isPassive = false);
    void uploadFile(const std::string& nativePath, const std::string& remoteName,
                    const std::optional<std::string>& encryptionKey = std::nullopt);
    void uploadText(const std::string& text, const std::string& remoteName,
                    const std::optional<std::string>& encryptionKey = std::nullopt);
    void downloadFile(const std::string& nativePath, const std::string& remoteName);
    void disconnect();

    // The working directory of the last connect, ending with "/"; none before.
    const std::optional<std::string>& workingDir() const { return workingDir_; }

protected:
    void handleStatus(const std::string& eventType, const NativeValue& data) override;

private:
    std::optional<std::string> workingDir_;
};

// Facade of the "ImageUploader" context: background uploads of photo files to
// the backend's upload addresses, each identified by the caller's id.
class ImageUploader : public ExtensionContextInterface {
public:
    static constexpr const char* CONTEXT_TYPE = "ImageUploader";

    ImageUploader();

    void uploadImageFile(const std::string& id, const std::string& filePath,
                         const std::string& uploadUrl, bool waitForResponse);
    void cancelUpload(const std::string& id);

protected:
    void handleStatus(const std::string& eventType, const NativeValue& data) override;
};

}  // namespace mobile::ane::net

namespace mobile::ane {
using net::FTPClient;
using net::ImageUploader;
}
