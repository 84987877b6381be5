#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Lifetime.h"
#include "platform/net/HttpClient.h"

namespace mobile::service::remote {
class ConnectionMonitor;
}
namespace mobile::util {
class FileCacheUtil;
}

namespace mobile::service::media {

// Hears every outcome of a FileSaver. The local file URL is the file's path.
class FileSaverDelegate {
public:
    virtual ~FileSaverDelegate() = default;
    // `error` is none on success.
    virtual void fileSavingComplete(bool success, const std::string& remoteUrl, const std::string& localUrl,
                                    const std::optional<std::string>& error) = 0;
    virtual void downloadFailedWithoutConnection(const std::string& remoteUrl, const std::string& localUrl) = 0;
    virtual void downloadProgressReceived(int64_t bytesDownloaded, int64_t bytesTotal, const std::string& remoteUrl,
                                          const std::string& localUrl) = 0;
};

// Downloads one remote file into one local file, one save at a time:
//
//   FileSaver saver(monitor, cache, delegate);   // cache may be null
//   saver.saveRemoteFile(url, file, isMedia);     // every outcome reaches the delegate
//
// - A file the ready disk cache already holds counts as saved (the cache is
//   told of its use unless it lies in the application folder).
// - "Invalid URL" (no address), "Already processing" (busy) and
//   "Unsupported format" (a compiled code module where the platform cannot
//   load one) are told after the call has returned, as is a cached file.
// - Otherwise the connection is checked first (without one,
//   downloadFailedWithoutConnection, also told after the call), then the address is fetched
//   over https while the backend is; the body is written whole (atomic
//   rename) on a background thread, so a frame never waits for the disk.
// - Failures: "I/O network error" (no answer, or a status other than 2xx),
//   "Security error" (TLS), "Unsupported format" (a module body),
//   "I/O local error" (the write); a failed write leaves no file.
// - Progress, once switched on, stays on and ends with (length, length).
// A saver destroyed mid-save cancels its transfer and reports nothing.
class FileSaver {
public:
    FileSaver(std::shared_ptr<remote::ConnectionMonitor> monitor, std::shared_ptr<util::FileCacheUtil> cache,
              FileSaverDelegate* delegate, platform::HttpClient& http = platform::HttpClient::shared());
    ~FileSaver();
    FileSaver(const FileSaver&) = delete;
    FileSaver& operator=(const FileSaver&) = delete;

    // Throws std::logic_error "No local file provided" for an empty path.
    void saveRemoteFile(const std::optional<std::string>& remoteUrl, const std::filesystem::path& localFile,
                        bool isMedia);
    void enableProgressTrancking();
    // From now on only a usable PNG or JPEG picture is saved (photo sizes);
    // any other body fails with "Unsupported format".
    void requirePictures() { requirePictures_ = true; }
    bool isSaving() const { return saving_; }

    // The extension and signatures of the runtime's compiled code modules.
    static constexpr const char* MODULE_EXTENSION = "swf";
    static bool isModuleBody(const std::string& body);
    // The extension of an address, as the module check reads it.
    static std::string extensionOfUrl(const std::string& url);

private:
    void later(bool success, std::string remoteUrl, std::string localUrl, std::optional<std::string> error);
    void connectionChecked(bool connected);
    void transfer();
    void transferEnded(const platform::HttpResponse& response);
    void finish(bool success, const std::optional<std::string>& error);

    std::shared_ptr<remote::ConnectionMonitor> monitor_;
    std::shared_ptr<util::FileCacheUtil> cache_;
    FileSaverDelegate* delegate_;
    platform::HttpClient& http_;
    std::filesystem::path localFile_;
    std::string remoteUrl_;
    bool saving_ = false;
    bool loading_ = false;
    bool trackProgress_ = false;
    bool refuseModules_ = false;
    bool requirePictures_ = false;
    platform::HttpTransferId transfer_ = 0;
    platform::Lifetime life_;
};

}  // namespace mobile::service::media
