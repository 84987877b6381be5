/*
 * Saves one remote file at a time. saveRemoteFile() settles what needs no network, then a
 * connection check, an HTTP transfer and an off-loop write follow, each begun from the callback of
 * the step before. saving_ spans that whole chain, while loading_ covers just the transfer;
 * localFile_ and remoteUrl_ are cleared together with saving_. Outcomes without a transfer reach
 * the delegate through a frame-loop timer, later ones directly from finish().
 */
#include "mobile/service/media/download/FileSaver.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "common/util/io/FileUtil.h"
#include "common/util/logging/Log.h"
#include "mobile/service/media/download/OffLoopFiles.h"
#include "mobile/service/media/download/PictureCheck.h"
#include "mobile/service/remote/ConnectionMonitor.h"
#include "mobile/util/ErrorDescription.h"
#include "mobile/util/FileCacheUtil.h"
#include "platform/core/FrameLoop.h"
#include "util/system/Platform.h"

namespace mobile::service::media {

using common::util::logging::Log;
using util::ErrorDescription;

namespace {

constexpr const char* kFileSaverTag = "FileSaver";
// Outcomes known at once reach the delegate this much later.
constexpr double DEFER_MS = 1;

bool isAppFile(const std::filesystem::path& file) {
    return common::util::io::FileUtil::isInApplicationDirectory(file);
}

}  // namespace

// The cache may be null, which turns off the cached-file shortcut and the cache updates. The
// delegate is not owned: the downloaders pass themselves and hold the saver as a member.
FileSaver::FileSaver(std::shared_ptr<remote::ConnectionMonitor> monitor, std::shared_ptr<util::FileCacheUtil> cache,
                     FileSaverDelegate* delegate, platform::HttpClient& http)
    : monitor_(std::move(monitor)), cache_(std::move(cache)), delegate_(delegate), http_(http) {
    if (!monitor_ || !delegate_)
        throw std::logic_error("A valid ConnectionMonitor, FileCacheUtil and FileSaverDelegate must be provided");
}

// Expires the trackers before cancelling, so a handler that runs during or after cancel() returns
// without touching this object. A transfer_ of 0 means there is nothing to cancel.
FileSaver::~FileSaver() {
    life_.expire();
    if (transfer_) http_.cancel(transfer_);
}

// "/a/Photo.JPG?w=2" is cut to "/a/Photo.JPG", the name is "Photo.JPG" and the result is "jpg".
// Only the part after the last slash is searched for a dot, so "/v1.2/photo" gives an empty
// string.
std::string FileSaver::extensionOfUrl(const std::string& url) {
    std::string path = url;
    if (auto q = path.rfind('?'); q != std::string::npos) path.resize(q);
    else if (auto h = path.rfind('#'); h != std::string::npos) path.resize(h);
    auto slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    auto dot = name.rfind('.');
    if (dot == std::string::npos) return "";
    std::string ext = name.substr(dot + 1);
    // Taken as unsigned char because tolower() is undefined for negative values, which bytes above
    // 127 can be as plain char.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

// Compares the leading signature of an SWF file. The body must be longer than the signature, so
// one of exactly three bytes is not a module.
bool FileSaver::isModuleBody(const std::string& body) {
    if (body.size() <= 3) return false;
    const std::string head = body.substr(0, 3);
    return head == "FWS" || head == "CWS" || head == "ZWS";
}

// Copies its arguments, as the caller's strings may be gone when the timer fires. It leaves
// saving_ and the current file alone, so refusing a second call does not disturb the save in
// progress.
void FileSaver::later(bool success, std::string remoteUrl, std::string localUrl, std::optional<std::string> error) {
    // The caller attaches its listeners after the call has returned.
    platform::FrameLoop::main().setTimeout(DEFER_MS, life_.tracker(), [this, success, remoteUrl, localUrl, error] {
        delegate_->fileSavingComplete(success, remoteUrl, localUrl, error);
    });
}

void FileSaver::saveRemoteFile(const std::optional<std::string>& remoteUrl, const std::filesystem::path& localFile,
                               bool isMedia) {
    // The order of the tests below matters. A cached file is reported as a success even with an
    // empty URL or while another save is running.
    if (localFile.empty()) throw std::logic_error("No local file provided");
    const std::string url = remoteUrl.value_or("");
    const std::string local = localFile.string();
    std::error_code ec;
    // An empty file is what a machine crash may leave of an unflushed
    // download: it counts as missing.
    if (cache_ && cache_->cache() && std::filesystem::is_regular_file(localFile, ec) &&
        std::filesystem::file_size(localFile, ec) > 0) {
        Log::d("Local file cached, skipping download", kFileSaverTag);
        if (!isAppFile(localFile)) cache_->update(localFile);
        return later(true, url, local, std::nullopt);
    }
    if (url.empty()) {
        Log::d("Empty remote URL provided", kFileSaverTag);
        return later(false, url, local, ErrorDescription::INVALID_URL);
    }
    if (saving_) {
        Log::d("Already saving a file", kFileSaverTag);
        return later(false, url, local, ErrorDescription::ALREADY_PROCESSING);
    }
    // Set only after the saving_ test, because transferEnded() reads it for the running save and a
    // refused call must not change it.
    refuseModules_ = isMedia && !::util::system::Platform::current().hasMovieSupport();
    // Refuses by name before any traffic; transferEnded() looks at the body for modules served
    // under another extension.
    if (refuseModules_ && extensionOfUrl(url) == MODULE_EXTENSION) {
        Log::d("Refusing a code module: " + url, kFileSaverTag);
        return later(false, url, local, ErrorDescription::UNSUPPORTED_FORMAT);
    }
    saving_ = true;
    localFile_ = localFile;
    remoteUrl_ = url;
    auto alive = life_.tracker();
    monitor_->checkConnection([this, alive](bool connected) {
        if (!alive.expired()) connectionChecked(connected);
    });
}

void FileSaver::connectionChecked(bool connected) {
    // An answer is ignored when no save is waiting for it or when the transfer is already running.
    if (!saving_ || loading_) return;
    if (connected) return transfer();
    // Copied before the fields are cleared, since the deferred call still has to name the file
    // that failed.
    const std::string url = remoteUrl_, local = localFile_.string();
    saving_ = false;
    localFile_.clear();
    remoteUrl_.clear();
    // A monitor may answer within the call (before it has a probe address):
    // the caller has not listened yet.
    platform::FrameLoop::main().setTimeout(DEFER_MS, life_.tracker(), [this, url, local] {
        delegate_->downloadFailedWithoutConnection(url, local);
    });
}

void FileSaver::transfer() {
    loading_ = true;
    platform::HttpHandlers handlers;
    auto alive = life_.tracker();
    handlers.onProgress = [this, alive](uint64_t loaded, uint64_t total) {
        if (alive.expired() || !trackProgress_) return;
        delegate_->downloadProgressReceived(static_cast<int64_t>(loaded), static_cast<int64_t>(total), remoteUrl_,
                                            localFile_.string());
    };
    handlers.onComplete = [this, alive](const platform::HttpResponse& response) {
        if (!alive.expired()) transferEnded(response);
    };
    // The validated address is used for the request only. remoteUrl_ keeps the caller's form,
    // which is what the delegate hears.
    transfer_ = http_.send(platform::HttpRequest("GET", monitor_->validateUrlProtocol(remoteUrl_)), std::move(handlers));
}

void FileSaver::transferEnded(const platform::HttpResponse& response) {
    transfer_ = 0;
    loading_ = false;
    // An error status such as 404 is a completed response that is not ok: it resets the monitor's
    // timer and ends as IO_ERROR. A transfer that did not complete leaves the timer alone.
    if (!response.completed() || !response.ok()) {
        const bool security = response.error == platform::HttpError::Security;
        if (response.completed()) monitor_->resetTimer();  // the backend answered
        Log::d("Download failed: " + platform::redactUrl(remoteUrl_) +
                   (response.completed() ? " (HTTP " + std::to_string(response.status) + ")" : ": " + response.errorText),
               kFileSaverTag);
        return finish(false, security ? ErrorDescription::SECURITY_ERROR : ErrorDescription::IO_ERROR);
    }
    monitor_->resetTimer();
    if (refuseModules_ && isModuleBody(response.body)) return finish(false, ErrorDescription::UNSUPPORTED_FORMAT);
    if (requirePictures_ && !isUsablePicture(response.body)) {
        Log::d("Not a usable picture: " + platform::redactUrl(remoteUrl_), kFileSaverTag);
        return finish(false, ErrorDescription::UNSUPPORTED_FORMAT);
    }
    // Sends a closing report with both numbers equal, for example 5000 of 5000 for a 5000-byte
    // body. It comes before the write, so it does not mean that the file exists.
    if (trackProgress_) {
        const auto length = static_cast<int64_t>(response.body.size());
        delegate_->downloadProgressReceived(length, length, remoteUrl_, localFile_.string());
    }
    // saving_ stays set until the write reports back, so another uncached file asked for meanwhile
    // is refused as ALREADY_PROCESSING.
    auto alive = life_.tracker();
    // Downloads are fetched again when lost: not flushed to the disk.
    writeOffLoop(
        localFile_, response.body, alive,
        [this](bool written) {
            finish(written, written ? std::nullopt : std::optional<std::string>(ErrorDescription::IO_LOCAL_ERROR));
        },
        true);
}

// The state is cleared before the delegate is called, because AlbumImageDownloader starts its next
// size on this same saver from within that call and would otherwise be refused.
void FileSaver::finish(bool success, const std::optional<std::string>& error) {
    const std::string url = remoteUrl_;
    const std::filesystem::path file = localFile_;
    saving_ = false;
    localFile_.clear();
    remoteUrl_.clear();
    if (success && cache_) cache_->update(file);
    std::optional<std::string> reason = error;
    // Makes sure that a failure carries a reason, even when the caller gave none.
    if (!success && !reason) reason = ErrorDescription::IO_LOCAL_ERROR;
    // Must stay the last statement: the delegate may be released during the call, and the saver
    // goes with it.
    delegate_->fileSavingComplete(success, url, file.string(), success ? std::nullopt : reason);
}

// The flag is read at each report, so progress can be switched on while a transfer is running.
void FileSaver::enableProgressTrancking() { trackProgress_ = true; }

}  // namespace mobile::service::media
