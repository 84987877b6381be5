/*
 * Runs a wireless photo session from the kiosk search to the closing summary. createSession starts
 * the locator, whose callbacks end in outcome, which opens the queue and connects the selection's
 * signals. A pass then loops through continuePass, transferPhoto and photoEnded, with connectFtp
 * joining in when there is no connection; the uploader calls back into transferFile, and
 * uploadEnded hands it the result. Two values steer the flow: queue_ holds a value only while a
 * session is open, and index_ is -1 when no pass runs. closeSession closes at once or sends the
 * summary first, and closeNow resets the session's state.
 */
#include "mobile/service/local/transfer/DeviceImageTransferServiceImpl.h"

#include <algorithm>
#include <cctype>

#include "common/util/io/FileUtil.h"
#include "common/util/logging/Log.h"
#include "mobile/ane/ImageAssistant.h"
#include "mobile/ane/events/NetEvents.h"
#include "mobile/ane/net/FTPClient.h"
#include "mobile/service/media/upload/ImageUploadEvent.h"
#include "mobile/service/media/upload/ImageUploaders.h"
#include "mobile/service/remote/ConnectionMonitor.h"
#include "platform/native/KeepAwake.h"

namespace mobile::service::local::transfer {

namespace d = model::domain;
using ane::events::FTPClientEvent;
using common::util::logging::Log;
using media::ImageUploadEvent;

namespace {

constexpr const char* KLQ_INFO = "KLQInfo=";
// Numbers the photo files; starts with the application and is never reset.
int transferCounter = 0;

// Hands the reference to the main frame loop. The locator and the uploader are let go from inside
// their own callbacks, so dropping the last reference on the spot could destroy an object whose
// method is still on the stack.
void releaseLater(std::shared_ptr<void> object) {
    if (object) platform::FrameLoop::main().post([object] {});
}

// Compares pointers, so two objects for the same picture count as different photos. Gives the
// list's end when none matches.
template <class List>
auto findPhoto(List& list, const d::AlbumImagePtr& photo) {
    return std::find_if(list.begin(), list.end(), [&](const auto& t) { return t.photo == photo; });
}

}  // namespace

DeviceImageTransferServiceImpl::DeviceImageTransferServiceImpl(Collaborators collaborators)
    : c_(std::move(collaborators)) {}

// life_ expires first, so that timers and subscriptions tied to it no longer reach an object being
// torn down. No summary is sent from here.
DeviceImageTransferServiceImpl::~DeviceImageTransferServiceImpl() {
    life_.expire();
    stopRetryTimer();
    platform::KeepAwake::release(this);
    if (ftp_) ftp_->dispose();
}

model::transient::ImageUploadPtr DeviceImageTransferServiceImpl::currentTransfer() const {
    return uploader_ ? uploader_->upload() : nullptr;
}

// Falls back to ".jpg" without direct image access, and for an extension that is empty or holds
// anything but letters and digits: "png" gives ".png", "jp-g" gives ".jpg".
std::string DeviceImageTransferServiceImpl::extensionOf(const d::AlbumImage& photo) const {
    if (!c_.imageAssistant || !c_.imageAssistant->hasDirectImageAccess()) return ".jpg";
    // Only the last segment's extension: the name must stay one file name.
    std::string ext = common::util::io::FileUtil::extensionFromPath(photo.nativeUrl);
    // The unsigned char matters: std::isalnum is undefined for the negative values a plain char
    // can hold.
    const bool usable = !ext.empty() && std::all_of(ext.begin(), ext.end(), [](unsigned char c) { return std::isalnum(c); });
    return usable ? "." + ext : ".jpg";
}

// --- the session

void DeviceImageTransferServiceImpl::createSession(const std::string& kioskCode) {
    // The same code with a client means the session is already open, so it is only announced again
    // and the queue survives. A code still being searched for has no ftp_ yet and starts over.
    if (kioskCode == code_ && ftp_) {
        if (delegate_) delegate_->transferSessionCreated(std::nullopt);
        return;
    }
    // Must come before code_ is set, because closeNow clears code_, and the broadcast message is
    // built from it.
    closeSession(false);
    code_ = kioskCode;
    locator_ = std::make_shared<LocalFTPLocator>(static_cast<LocalFTPLocatorDelegate*>(this), c_.monitor);
    locator_->search();
}

std::string DeviceImageTransferServiceImpl::locatorRequestedBroadcastMessage(const std::string& publicKey) {
    return "GetKLQInfo=" + publicKey + "|" + code_;
}

std::optional<std::string> DeviceImageTransferServiceImpl::locatorReceivedBroadcastResponse(const std::string& response) {
    // The prefix has to stand at the very start. "KLQInfo=abc|xyz" gives "abc|xyz"; any other
    // reply gives none.
    if (response.rfind(KLQ_INFO, 0) != 0) return std::nullopt;
    return response.substr(std::string(KLQ_INFO).size());
}

std::optional<LocalFTPSettings> DeviceImageTransferServiceImpl::readSettings(const std::string& text) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t bar; (bar = text.find('|', start)) != std::string::npos; start = bar + 1)
        fields.push_back(text.substr(start, bar - start));
    // The rest after the last bar is a field too, so five bars give the six fields required below.
    fields.push_back(text.substr(start));
    if (fields.size() < 6) {
        if (fields.size() >= 2 && fields[0] == "ERROR") Log::w("KLQ error: " + fields[1], TAG);
        else Log::w("Invalid decrypted response", TAG);
        return std::nullopt;
    }
    int port = 0;
    try {
        size_t used = 0;
        // std::stoi stops at the first character that is not a digit, hence the check of used:
        // "21" gives 21, "21x" gives 0. Empty or too large a text throws and also ends as 0; the
        // settings are still returned.
        port = std::stoi(fields[1], &used);
        if (used != fields[1].size()) port = 0;
    } catch (const std::exception&) {
        port = 0;
    }
    // A flag is set only by exactly "1", and passive is false when the seventh field is left out.
    return LocalFTPSettings(fields[0], port, fields[2], fields[3], fields[4], fields[5] == "1",
                            fields.size() > 6 && fields[6] == "1");
}

std::optional<LocalFTPSettings> DeviceImageTransferServiceImpl::locatorRequestedSettings(const std::string& text) {
    return readSettings(text);
}

void DeviceImageTransferServiceImpl::locatorFoundFTPServer(std::shared_ptr<ane::net::FTPClient> ftpClient,
                                                           LocalFTPSettings ftpSettings, const std::string& privateKey) {
    // All three are set before outcome, whose delegate may start a pass at once. connected_ stays
    // false, so the first pass makes the connection through connectFtp.
    ftp_ = std::move(ftpClient);
    settings_ = std::move(ftpSettings);
    key_ = privateKey;
    outcome(std::nullopt);
}

void DeviceImageTransferServiceImpl::locatorFailedToConnectToFTPServer(const std::string& error) {
    // With a delegate the locator is kept, so that retryConnection has something to act on.
    // Without one there is nobody to decide, and the search ends as failed.
    if (delegate_) {
        // The user retries (retryConnection) or gives up (closeSession).
        Log::w(error, TAG);
        delegate_->connectionFailed();
        return;
    }
    if (locator_) locator_->ignoreFTPServer();
    outcome(error);
}

void DeviceImageTransferServiceImpl::locatorSearchFailed(const std::string& error) { outcome(error); }

// Every finished search ends here. The delegate is told last, when the session is either fully set
// up or closed. After an error code_ is empty again, so the same code can be searched for anew.
void DeviceImageTransferServiceImpl::outcome(const std::optional<std::string>& error) {
    releaseLater(std::move(locator_));
    locator_.reset();
    if (error) {
        Log::w("No transfer session: " + *error, TAG);
        closeSession(false);
    } else {
        selection_.clear();
        auto tracker = life_.tracker();
        selection_.emplace_back(c_.adapter->imagesSelected().connect(tracker, [this](const Photos& p) { selected(p); }));
        selection_.emplace_back(c_.adapter->imagesDeselected().connect(tracker, [this](const Photos& p) { deselected(p); }));
        selection_.emplace_back(c_.adapter->allImagesDeselected().connect(tracker, [this](const Photos&) { allDeselected(); }));
        queue_ = Photos{};
        selected_.clear();
        deselected_.clear();
        failed_.clear();
        index_ = -1;
        stopRetryTimer();
        platform::KeepAwake::hold(this);
    }
    if (delegate_) delegate_->transferSessionCreated(error);
}

void DeviceImageTransferServiceImpl::retryConnection() {
    if (locator_) locator_->retryConnection();
}

// --- following the selection

void DeviceImageTransferServiceImpl::selected(const Photos& photos) {
    if (!open()) return;
    for (const auto& photo : photos) {
        // The kiosk already has this file, so its record only moves back to selected_ and nothing
        // is sent twice.
        if (auto back = findPhoto(deselected_, photo); back != deselected_.end()) {
            selected_.push_back(*back);
            deselected_.erase(back);
            continue;
        }
        // Deselecting the photo in flight emptied its place. Filling it again lets photoEnded find
        // the photo there and count it as selected.
        if (photo == current_ && index_ >= 0 && index_ < static_cast<int>(queue_->size()) && !(*queue_)[index_]) {
            (*queue_)[index_] = photo;  // reselected during its transfer
            continue;
        }
        if (std::find(queue_->begin(), queue_->end(), photo) != queue_->end() ||
            findPhoto(selected_, photo) != selected_.end())
            continue;
        queue_->push_back(photo);
    }
    // A running pass reaches appended photos by itself, since continuePass reads the queue's size
    // anew each time. While a retry is waiting, new photos wait for it too.
    const bool waiting = std::any_of(queue_->begin(), queue_->end(), [](const auto& p) { return p != nullptr; });
    if (index_ == -1 && waiting && !retryTimer_) startPass(0);
}

void DeviceImageTransferServiceImpl::deselected(const Photos& photos) {
    if (!open()) return;
    for (const auto& photo : photos) {
        auto place = std::find(queue_->begin(), queue_->end(), photo);
        if (place != queue_->end()) {
            const int at = static_cast<int>(place - queue_->begin());
            // The photo in flight keeps its place, emptied, so that index_ still points at it when
            // photoEnded comes. Others are erased, and index_ follows: with index_ at 2, erasing
            // place 0 makes it 1, still the same photo.
            if (photo == current_ && at == index_) {
                *place = nullptr;  // its transfer ends as a deselected one
            } else {
                queue_->erase(place);
                if (at < index_) --index_;
            }
            std::erase(failed_, photo);
        }
        // This photo has already arrived; its file name is kept for the summary's "invalidFiles".
        if (auto kept = findPhoto(selected_, photo); kept != selected_.end()) {
            deselected_.push_back(*kept);
            selected_.erase(kept);
        }
    }
}

void DeviceImageTransferServiceImpl::allDeselected() {
    if (!open()) return;
    // A photo in flight is not stopped here. With its place gone, photoEnded files it under
    // deselected_ if it arrives.
    deselected_.insert(deselected_.end(), selected_.begin(), selected_.end());
    selected_.clear();
    queue_->clear();
    failed_.clear();
}

// --- passes over the queue

void DeviceImageTransferServiceImpl::startPass(int from) {
    index_ = from;
    completeCount_ = 0;
    continuePass();
}

void DeviceImageTransferServiceImpl::continuePass() {
    // The empty places skipped next can also be left from a pass that a failed connection cut
    // short, as that path does not compact the queue.
    if (!open() || index_ < 0) return;
    while (index_ < static_cast<int>(queue_->size()) && !(*queue_)[index_]) ++index_;
    if (index_ >= static_cast<int>(queue_->size())) return endPass();
    transferPhoto((*queue_)[index_]);
}

void DeviceImageTransferServiceImpl::transferPhoto(const d::AlbumImagePtr& photo) {
    // Once connected, ftpConnected calls continuePass, which returns to this same photo. The
    // counter has not moved yet, so waiting for a connection uses up no number.
    if (!connected_) return connectFtp();
    ++transferCounter;
    const auto box = c_.maximumDimensions ? c_.maximumDimensions() : common::geometry::Dimensions(4000, 4000);
    auto upload = std::make_shared<model::transient::ImageUpload>(photo, box);
    upload->setMaxErrorCount(1);
    // A new attempt takes the photo off the failed list, so one that fails in three passes is
    // counted once.
    std::erase(failed_, photo);
    currentName_ = std::to_string(transferCounter) + extensionOf(*photo);
    upload->setImageName(currentName_);
    current_ = photo;
    uploader_ = std::make_shared<media::ImageUploaderLocal>(this, c_.imageAssistant, upload, std::nullopt,
                                                            c_.isIOS && c_.isIOS());
    uploaderEvents_.clear();
    uploaderEvents_.push_back(uploader_->subscribe(ImageUploadEvent::IMAGE_UPLOAD_COMPLETE,
                                                   [this](platform::Event&) { photoEnded(true); }, 0, life_.tracker()));
    uploaderEvents_.push_back(uploader_->subscribe(ImageUploadEvent::IMAGE_UPLOAD_FAILURE,
                                                   [this](platform::Event&) { photoEnded(false); }, 0, life_.tracker()));
    if (delegate_) delegate_->transferStarted(upload);
    // The local copy keeps the uploader alive through start, even if the photo ends before start
    // returns and uploader_ is emptied.
    auto keep = uploader_;
    keep->start();
}

// Moves past a photo deselected during its transfer. Erasing its empty place leaves index_ on the
// next photo: [A, empty, C] with index_ 1 becomes [A, C], where 1 is C.
void DeviceImageTransferServiceImpl::removeEmptiedPlace() {
    if (queue_->empty()) {
        ++index_;
        return;
    }
    if (index_ < static_cast<int>(queue_->size()) && !(*queue_)[index_])
        queue_->erase(queue_->begin() + index_);
}

void DeviceImageTransferServiceImpl::photoEnded(bool arrived) {
    auto photo = current_;
    auto upload = uploader_ ? uploader_->upload() : nullptr;
    uploaderEvents_.clear();
    releaseLater(std::move(uploader_));
    uploader_.reset();
    current_.reset();
    // False when the photo was deselected while it was being sent.
    const bool stillThere = index_ >= 0 && index_ < static_cast<int>(queue_->size()) && (*queue_)[index_] == photo;
    if (arrived) {
        // Set even for a photo deselected meanwhile, because its file is at the kiosk and the
        // summary has to name it.
        doneRequired_ = true;
        if (stillThere) {
            (*queue_)[index_] = nullptr;
            ++index_;
            ++completeCount_;
            selected_.push_back({photo, currentName_});
        } else {
            removeEmptiedPlace();
            deselected_.push_back({photo, currentName_});
        }
    } else {
        if (upload) upload->registerFailure();
        // A failed photo keeps its place and only index_ moves on, so the next pass tries it
        // again.
        if (stillThere) {
            failed_.push_back(photo);
            ++index_;
        } else {
            removeEmptiedPlace();
        }
    }
    continuePass();
}

void DeviceImageTransferServiceImpl::endPass() {
    std::erase(*queue_, nullptr);
    completeCount_ = 0;
    index_ = -1;
    const bool left = !queue_->empty();
    // Only without a delegate is a retry timed. With one, the next pass comes from
    // startProcessingQueue or a new pick.
    if (delegate_) {
        if (left) disconnectFtp();
        delegate_->transferQueueProcessed();
        return;
    }
    disconnectFtp();
    if (left) startRetryTimer();
}

void DeviceImageTransferServiceImpl::startRetryTimer() {
    stopRetryTimer();
    retryTimer_ = platform::FrameLoop::main().setTimeout(RETRY_MS, life_.tracker(), [this] {
        // Cleared before the pass starts, since a nonzero id means a retry is waiting and keeps
        // selected from starting a pass.
        retryTimer_ = 0;
        if (open() && !queue_->empty()) startPass(0);
    });
}

void DeviceImageTransferServiceImpl::stopRetryTimer() {
    if (retryTimer_) platform::FrameLoop::main().clearTimer(retryTimer_);
    retryTimer_ = 0;
}

void DeviceImageTransferServiceImpl::startProcessingQueue() {
    if (!open()) return;
    if (retryTimer_) {
        stopRetryTimer();
        if (!queue_->empty()) startPass(0);
        return;
    }
    // With an empty queue this goes straight to endPass, so a delegate still hears
    // transferQueueProcessed.
    if (index_ == -1) startPass(0);
}

void DeviceImageTransferServiceImpl::cancelQueueProcessing() {
    stopRetryTimer();
    disconnectFtp();
    if (!open() || index_ == -1) return;
    // Only photos that failed earlier in the pass stay queued; the one in flight and those after
    // it are dropped. [empty, B, C, D] with index_ 2 becomes [B].
    Photos kept;
    for (int i = 0; i < index_ && i < static_cast<int>(queue_->size()); ++i)
        if ((*queue_)[i]) kept.push_back((*queue_)[i]);
    *queue_ = std::move(kept);
    index_ = -1;
    current_.reset();
}

// --- the FTP connection

void DeviceImageTransferServiceImpl::connectFtp() {
    // A missing client, missing settings or no network takes the same path as a refused
    // connection, and does so before this call returns.
    if (!ftp_ || !settings_ || !c_.monitor->hasNetwork()) return ftpConnected(false);
    ftpEvents_.clear();
    ftpEvents_.push_back(ftp_->subscribe(FTPClientEvent::CONNECTION_ESTABLISHED,
                                         [this](platform::Event&) { ftpConnected(true); }, 0, life_.tracker()));
    ftpEvents_.push_back(ftp_->subscribe(FTPClientEvent::CONNECTION_FAILED,
                                         [this](platform::Event&) { ftpConnected(false); }, 0, life_.tracker()));
    const auto& s = *settings_;
    ftp_->connect(s.host(), s.port(), s.user(), s.password(), s.workingDir(), s.secure(), s.passive());
}

void DeviceImageTransferServiceImpl::ftpConnected(bool established) {
    // The two connection listeners serve one attempt; once connected, the upload listeners take
    // their place.
    ftpEvents_.clear();
    if (established) {
        connected_ = true;
        auto tracker = life_.tracker();
        ftpEvents_.push_back(ftp_->subscribe(FTPClientEvent::UPLOAD_PROGRESS, [this](platform::Event& e) {
            auto& p = static_cast<FTPClientEvent&>(e);
            if (fileDelegate_) fileDelegate_->transferProgressReceived(p.bytesUploaded, p.bytesTotal);
        }, 0, tracker));
        ftpEvents_.push_back(ftp_->subscribe(FTPClientEvent::UPLOAD_COMPLETE,
                                             [this](platform::Event&) { uploadEnded(true); }, 0, tracker));
        ftpEvents_.push_back(ftp_->subscribe(FTPClientEvent::UPLOAD_FAILED,
                                             [this](platform::Event&) { uploadEnded(false); }, 0, tracker));
        if (index_ != -1) return continuePass();
        if (sendingDone_) sendDone();
        return;
    }
    // A failed connection ends the whole pass, not just one photo. The next one starts again from
    // place 0.
    if (index_ != -1) {
        index_ = -1;  // the pass ends without compacting
        current_.reset();
        if (delegate_) delegate_->connectionFailed();
        else if (open() && !queue_->empty()) startRetryTimer();
        return;
    }
    // Without a connection the summary is given up and the session closes.
    if (sendingDone_) {
        sendingDone_ = false;
        closeNow();
    }
}

void DeviceImageTransferServiceImpl::disconnectFtp() {
    if (!connected_) return;
    // The uploader and the listeners go before disconnect, so that no event it raises is taken for
    // a photo's result.
    uploaderEvents_.clear();
    releaseLater(std::move(uploader_));
    uploader_.reset();
    fileDelegate_ = nullptr;
    ftpEvents_.clear();
    ftp_->disconnect();
    connected_ = false;
}

void DeviceImageTransferServiceImpl::transferFile(const std::string& networkPath, const std::string& nativePath,
                                                  LocalTransferDelegate* delegate) {
    if (!c_.monitor->hasNetwork()) {
        // The failure is reported from a timer, so the caller is not called back while still
        // inside its own call.
        platform::FrameLoop::main().setTimeout(NO_NETWORK_DELAY_MS, life_.tracker(), [delegate] {
            if (delegate) delegate->transferComplete(false, std::string("No network connection detected"));
        });
        return;
    }
    fileDelegate_ = delegate;
    ftp_->uploadFile(nativePath, networkPath, key_);
}

void DeviceImageTransferServiceImpl::transferText(const std::string& networkPath, const std::string& content,
                                                  LocalTransferDelegate* delegate) {
    // The summary is the only text accepted, and only while the session is closing.
    if (!sendingDone_ || networkPath != DONE_FILE) {
        if (delegate) delegate->transferComplete(false, std::string("Unsupported text transfer"));
        return;
    }
    if (!c_.monitor->hasNetwork()) {
        sendingDone_ = false;
        return closeNow();
    }
    ftp_->uploadText(content, DONE_FILE, std::nullopt);
}

void DeviceImageTransferServiceImpl::uploadEnded(bool ok) {
    // Tested first because the summary has no file delegate. The session closes whether or not the
    // summary arrived.
    if (sendingDone_) {
        sendingDone_ = false;
        return closeNow();
    }
    auto delegate = fileDelegate_;
    // Cleared before the call, because transferComplete can lead through photoEnded to the next
    // transferFile, which sets it anew.
    fileDelegate_ = nullptr;
    if (!delegate) return;
    if (ok) delegate->transferComplete(true);
    else delegate->transferComplete(false, std::string("Failed to transfer image to FTP"));
}

// --- closing

void DeviceImageTransferServiceImpl::sendDone() {
    platform::Value invalid = platform::Value::array();
    for (const auto& t : deselected_) invalid.push(t.name);
    // Deselected files count as complete here but not in "syncData". With 3 selected, 1 deselected
    // and 2 failed: total 6, complete 4, failed 2, and "syncData" has complete 3 and one invalid
    // file.
    const auto complete = static_cast<int64_t>(selected_.size() + deselected_.size());
    const auto failed = static_cast<int64_t>(failed_.size());
    const platform::Value summary = platform::Value::object(
        {{"total", complete + failed},
         {"complete", complete},
         {"failed", failed},
         {"syncData", platform::Value::object({{"complete", static_cast<int64_t>(selected_.size())},
                                               {"invalidFiles", invalid}})}});
    transferText(DONE_FILE, summary.toJsonText(), nullptr);
}

void DeviceImageTransferServiceImpl::closeSession(bool sendDoneFile) {
    stopRetryTimer();
    if (locator_) {
        locator_->ignoreFTPServer();
        releaseLater(std::move(locator_));
        locator_.reset();
    }
    if (doneRequired_) {
        // Cleared first, so the summary is asked for at most once for the photos that arrived.
        doneRequired_ = false;
        if (sendDoneFile) {
            sendingDone_ = true;
            // Marks the pass as over, so that ftpConnected goes on to the summary instead of the
            // next photo.
            index_ = -1;
            uploaderEvents_.clear();
            if (connected_) sendDone();
            else connectFtp();
            // closeNow follows later, from uploadEnded, or sooner if the network or the connection
            // fails.
            return;
        }
    }
    closeNow();
}

void DeviceImageTransferServiceImpl::closeNow() {
    platform::KeepAwake::release(this);
    disconnectFtp();
    if (ftp_) ftp_->dispose();
    releaseLater(std::move(ftp_));
    ftp_.reset();
    // The signals are disconnected before clearSelectedList below, so clearing the list does not
    // come back as deselections.
    selection_.clear();
    index_ = -1;
    queue_.reset();
    selected_.clear();
    deselected_.clear();
    failed_.clear();
    code_.clear();
    settings_.reset();
    key_.clear();
    completeCount_ = 0;
    current_.reset();
    if (c_.adapter) c_.adapter->clearSelectedList();
}

}  // namespace mobile::service::local::transfer
