// Background photo uploads of the emulated phone over libcurl, one thread per
// transfer. An address that must answer (a legacy upload script) gets a
// multipart POST with the file as "Filedata"; any other (a pre-signed storage
// address) gets the file as the body of a PUT. The transfers share their
// connections and TLS sessions, as a phone's background transfer service
// does: one upload after another to the same storage reuses the connection.
#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/core/Diagnostics.h"
#include "platform/native/emulation/CurlSupport.h"
#include "platform/native/emulation/EmulatedContexts.h"

namespace platform {

namespace {

constexpr const char* kEmulatedImageUploaderTag = "ImageUploader";

std::string contentTypeOf(const std::string& path) {
    auto ext = std::filesystem::path(path).extension().string();
    for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    return "application/octet-stream";
}

struct Transfer {
    std::thread thread;
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
};

class UploaderContext;

struct ProgressState {
    UploaderContext* ctx;
    Transfer* transfer;
    std::string id;
    curl_off_t last = -1;
};

size_t collect(char* in, size_t size, size_t n, void* user) {
    static_cast<std::string*>(user)->append(in, size * n);
    return size * n;
}

// What the transfers share (connections, TLS sessions, names), locked per
// kind of data as libcurl asks when the transfers run on several threads.
class SharedTransfers {
public:
    SharedTransfers() : share_(curl_share_init()) {
        curl_share_setopt(share_, CURLSHOPT_LOCKFUNC, lock);
        curl_share_setopt(share_, CURLSHOPT_UNLOCKFUNC, unlock);
        curl_share_setopt(share_, CURLSHOPT_USERDATA, this);
        for (auto data : {CURL_LOCK_DATA_CONNECT, CURL_LOCK_DATA_SSL_SESSION, CURL_LOCK_DATA_DNS})
            curl_share_setopt(share_, CURLSHOPT_SHARE, data);
    }
    ~SharedTransfers() { curl_share_cleanup(share_); }
    SharedTransfers(const SharedTransfers&) = delete;
    SharedTransfers& operator=(const SharedTransfers&) = delete;
    CURLSH* handle() const { return share_; }

private:
    static void lock(CURL*, curl_lock_data data, curl_lock_access, void* user) {
        static_cast<SharedTransfers*>(user)->mutexes_[data % kKinds].lock();
    }
    static void unlock(CURL*, curl_lock_data data, void* user) {
        static_cast<SharedTransfers*>(user)->mutexes_[data % kKinds].unlock();
    }
    static constexpr int kKinds = CURL_LOCK_DATA_LAST;
    CURLSH* share_;
    std::mutex mutexes_[kKinds];
};

class UploaderContext final : public NativeContextBase {
public:
    explicit UploaderContext(std::string caFile) : NativeContextBase("ImageUploader"), caFile_(std::move(caFile)) {
        ensureCurlGlobal();
        shared_ = std::make_unique<SharedTransfers>();
    }
    // The transfers end before what they share goes.
    ~UploaderContext() override { stopAll(); }

    void progress(const std::string& id, curl_off_t sent, curl_off_t total) {
        postStatus("IMAGE_UPLOAD_PROGRESS",
                   Value::object({{"id", id},
                                  {"bytesUploaded", static_cast<int64_t>(sent)},
                                  {"bytesTotal", static_cast<int64_t>(total)}}));
    }

protected:
    NativeValue invoke(const std::string& fn, const NativeArgs& args) override {
        if (fn == "uploadImageFile") {
            start(argText(args, 0), argText(args, 1), argText(args, 2), argBool(args, 3));
        } else if (fn == "cancelUpload") {
            std::lock_guard<std::mutex> lock(mutex_);
            auto it = transfers_.find(argText(args, 0));
            if (it != transfers_.end()) {
                // The id is free again at once; the thread ends on its own.
                it->second->cancel = true;
                auto t = std::move(it->second);
                transfers_.erase(it);
                transfers_["\n" + std::to_string(++cancelled_)] = std::move(t);
            }
        }
        return Value();
    }
    void release() override { stopAll(); }

private:
    void reap() {
        std::vector<std::unique_ptr<Transfer>> finished;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            for (auto it = transfers_.begin(); it != transfers_.end();) {
                if (it->second->done) {
                    finished.push_back(std::move(it->second));
                    it = transfers_.erase(it);
                } else {
                    ++it;
                }
            }
        }
        for (auto& t : finished)
            if (t->thread.joinable()) t->thread.join();
    }

    void start(const std::string& id, const std::string& path, const std::string& url, bool wait) {
        reap();
        std::lock_guard<std::mutex> lock(mutex_);
        if (transfers_.count(id)) {
            warn(kEmulatedImageUploaderTag, "Upload " + id + " is already running");
            return;
        }
        auto t = std::make_unique<Transfer>();
        Transfer* raw = t.get();
        transfers_[id] = std::move(t);
        raw->thread = std::thread([this, raw, id, path, url, wait] {
            run(*raw, id, path, url, wait);
            raw->done = true;
        });
    }

    static int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t ultotal, curl_off_t ulnow) {
        auto* p = static_cast<ProgressState*>(user);
        if (p->transfer->cancel) return 1;
        if (ultotal > 0 && ulnow != p->last && (ulnow - p->last >= 64 * 1024 || ulnow == ultotal)) {
            p->last = ulnow;
            p->ctx->progress(p->id, ulnow, ultotal);
        }
        return 0;
    }

    void fail(const std::string& id, const std::string& details) {
        warn(kEmulatedImageUploaderTag, "Upload " + id + " failed: " + details);
        postStatus("IMAGE_UPLOAD_FAILURE", Value::object({{"id", id}, {"details", details}}));
    }

    void run(Transfer& t, const std::string& id, const std::string& path, const std::string& url,
             bool wait) {
        std::error_code ec;
        auto size = std::filesystem::file_size(path, ec);
        if (ec) {
            fail(id, "Cannot read " + path);
            return;
        }
        FILE* f = nullptr;
        CURL* curl = curl_easy_init();
        curl_mime* mime = nullptr;
        curl_slist* headers = nullptr;
        std::string body;
        char error[CURL_ERROR_SIZE] = {0};
        ProgressState ps{this, &t, id, -1};
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_SHARE, shared_->handle());
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
        if (!caFile_.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile_.c_str());
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &ps);
        if (wait) {
            mime = curl_mime_init(curl);
            curl_mimepart* part = curl_mime_addpart(mime);
            curl_mime_name(part, "Filedata");
            curl_mime_filedata(part, path.c_str());
            curl_mime_type(part, contentTypeOf(path).c_str());
            curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime);
        } else {
            f = std::fopen(path.c_str(), "rb");
            if (!f) {
                curl_easy_cleanup(curl);
                fail(id, "Cannot read " + path);
                return;
            }
            headers = curl_slist_append(headers, ("Content-Type: " + contentTypeOf(path)).c_str());
            curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
            curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
            curl_easy_setopt(curl, CURLOPT_READDATA, f);
            curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
        }
        CURLcode rc = curl_easy_perform(curl);
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        std::string why = error[0] ? error : curl_easy_strerror(rc);
        curl_easy_cleanup(curl);
        if (mime) curl_mime_free(mime);
        if (headers) curl_slist_free_all(headers);
        if (f) std::fclose(f);
        if (t.cancel) return;  // cancelled uploads report nothing more
        if (rc != CURLE_OK) {
            fail(id, why);
            return;
        }
        if (status < 200 || status >= 300) {
            fail(id, "HTTP status " + std::to_string(status));
            return;
        }
        if (ps.last != static_cast<curl_off_t>(size))
            progress(id, static_cast<curl_off_t>(size), static_cast<curl_off_t>(size));
        postStatus("IMAGE_UPLOAD_COMPLETE",
                   Value::object({{"id", id}, {"response", wait ? body : std::string()}}));
    }

    void stopAll() {
        std::map<std::string, std::unique_ptr<Transfer>> all;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            all.swap(transfers_);
        }
        for (auto& [id, t] : all) t->cancel = true;
        for (auto& [id, t] : all)
            if (t->thread.joinable()) t->thread.join();
    }

    const std::string caFile_;
    std::unique_ptr<SharedTransfers> shared_;
    std::mutex mutex_;
    std::map<std::string, std::unique_ptr<Transfer>> transfers_;
    uint64_t cancelled_ = 0;
};

}  // namespace

std::shared_ptr<NativeContextBase> makeEmulatedImageUploader(const EmulatedDeviceOptions& options) {
    return std::make_shared<UploaderContext>(options.uploadCaFile);
}

}  // namespace platform
