// The image assistant of the emulated phone over its photo library
// (PhotoLibrary). Processing runs on one worker thread, one job at a time.
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>

#include "platform/core/Diagnostics.h"
#include "platform/io/Folders.h"
#include "platform/native/emulation/EmulatedContexts.h"
#include "platform/native/emulation/PhotoLibrary.h"
#include "platform/native/emulation/PhotoProcessing.h"
#include "platform/native/emulation/WorkerQueue.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

constexpr const char* ACCESS_ERROR = "IMAGES_ACCESS_ERROR";

class ImageAssistantContext final : public NativeContextBase {
public:
    explicit ImageAssistantContext(const EmulatedDeviceOptions& o)
        : NativeContextBase("ImageAssistant"), o_(o), library_(o), ios_(o.platform == "iOS") {}
    ~ImageAssistantContext() override { worker_.stop(); }

    // The library changed: the albums are read again and announced, as a
    // phone does when its photos change.
    void libraryChanged() { worker_.push([this] { loadAlbums(); }); }

protected:
    NativeValue invoke(const std::string& fn, const NativeArgs& args) override {
        if (fn == "initialise") {
            std::lock_guard<std::mutex> lock(mutex_);
            thumbSize_ = std::max(1, argInt(args, 0, 256));
            designSize_ = std::max(1, argInt(args, 1, 1024));
            cacheDir_ = argText(args, 2);
            return Value();
        }
        if (fn == "loadAlbums") {
            worker_.push([this] { loadAlbums(); });
        } else if (fn == "getAlbums") {
            std::lock_guard<std::mutex> lock(mutex_);
            return albumsValue_.isNullish() ? Value::array() : albumsValue_.clone();
        } else if (fn == "createAlbumThumbnail") {
            std::string id = argText(args, 0);
            worker_.push([this, id] { albumThumbnail(id); });
        } else if (fn == "getAlbumThumbnail") {
            return take(covers_);
        } else if (fn == "processImageThumbnail" || fn == "processImageForDesign") {
            bool thumb = fn == "processImageThumbnail";
            std::string url = argText(args, 0);
            worker_.push([this, url, thumb] { prepare(url, thumb); });
        } else if (fn == "processImageForUpload") {
            std::string url = argText(args, 0);
            int maxW = argInt(args, 2), maxH = argInt(args, 3);
            int quality = argInt(args, 4, 90);
            worker_.push([this, url, maxW, maxH, quality] { forUpload(url, maxW, maxH, quality); });
        } else if (fn == "resizeImage") {
            Value r = arg(args, 0).clone();  // the worker gets its own copy
            worker_.push([this, r] { resize(r); });
        } else if (fn == "convertUrls") {
            Value list = arg(args, 0).clone();
            worker_.push([this, list] { convert(list); });
        } else if (fn == "getConvertedUrls") {
            return take(converted_);
        } else if (fn == "requestAccessAuth") {
            postStatus("IMAGES_AUTH_REQUEST_COMPLETE", std::string());
        } else if (fn == "getAuthStatus") {
            return 1;
        }
        return Value();
    }
    void release() override { worker_.stop(); }

private:
    Value take(std::deque<Value>& fifo) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (fifo.empty()) return Value();
        Value v = fifo.front();
        fifo.pop_front();
        return v;
    }

    void answer(const char* type, bool success, const std::string& details = "",
                const std::optional<Value>& extra = std::nullopt) {
        Value data = Value::object({{"success", success}});
        if (!success) data.set("details", details);
        if (extra)
            for (auto& k : extra->keys()) data.set(k, extra->get(k));
        postStatus(type, data);
    }

    std::optional<std::string> scan(std::vector<LibraryAlbum>& out) const { return library_.scan(out); }
    std::string nativeUrlOf(const fs::path& p) const { return library_.nativeUrlOf(p); }
    std::optional<fs::path> resolve(const std::string& url) const { return library_.resolve(url); }

    std::string outputPath(const std::string& kind, const std::string& key) const {
        std::lock_guard<std::mutex> lock(mutex_);
        char buf[17];
        std::snprintf(buf, sizeof buf, "%016zx", std::hash<std::string>{}(key));
        // Never a shared, guessable folder such as one under /tmp.
        fs::path dir = cacheDir_.empty() ? Folders::cache() / "device-images" : fs::path(cacheDir_);
        return (dir / (kind + "_" + buf + ".jpg")).string();
    }

    static double creationDate(const fs::path& p) { return PhotoLibrary::creationDate(p); }

    void loadAlbums() {
        std::vector<LibraryAlbum> albums;
        if (auto error = scan(albums)) {
            answer("DEVICE_ALBUMS_READY", false, *error);
            return;
        }
        Value list = Value::array();
        for (auto& a : albums)
            list.push(Value::object({{"id", a.id},
                                     {"name", a.name},
                                     {"imageCount", static_cast<int64_t>(a.photos.size())}}));
        {
            std::lock_guard<std::mutex> lock(mutex_);
            albums_ = std::move(albums);
            albumsValue_ = list;
        }
        answer("DEVICE_ALBUMS_READY", true);
    }

    void albumThumbnail(const std::string& albumId) {
        Value cover;
        std::vector<LibraryAlbum> albums;
        if (!scan(albums)) {
            for (auto& a : albums) {
                if (a.id != albumId || a.photos.empty()) continue;
                auto& photo = a.photos.front();
                auto loaded = loadPhoto(photo.string());
                if (!loaded.bitmap) break;
                int size;
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    size = thumbSize_;
                }
                auto thumb = scalePhoto(*loaded.bitmap, size, size, 1);
                std::string path = outputPath("album", "album:" + albumId + ":" + photo.string());
                if (!writePhoto(*thumb, path, 85)) break;
                cover = Value::object({{"nativeUrl", nativeUrlOf(photo)},
                                       {"thumbUrl", path},
                                       {"width", loaded.width},
                                       {"height", loaded.height},
                                       {"orientation", loaded.orientation},
                                       {"index", 0},
                                       {"creationDate", creationDate(photo)}});
                break;
            }
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            covers_.push_back(cover);
        }
        postStatus("ALBUM_THUMBNAIL_READY", std::string());
    }

    void prepare(const std::string& url, bool thumb) {
        const char* type = thumb ? "THUMBNAIL_IMAGE_READY" : "DESIGN_IMAGE_READY";
        auto file = resolve(url);
        if (!file) {
            answer(type, false, "Photo not found: " + url);
            return;
        }
        auto loaded = loadPhoto(file->string());
        if (!loaded.bitmap) {
            answer(type, false, ::access(file->c_str(), R_OK) != 0 ? ACCESS_ERROR : loaded.error);
            return;
        }
        int thumbSize, designSize;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            thumbSize = thumbSize_;
            designSize = designSize_;
        }
        int w = loaded.width, h = loaded.height;
        if (thumb) {
            // The shorter side becomes the thumbnail size, never enlarged.
            double s = std::min(1.0, double(thumbSize) / std::min(w, h));
            w = std::max(1, static_cast<int>(std::lround(w * s)));
            h = std::max(1, static_cast<int>(std::lround(h * s)));
        } else {
            fitWithin(w, h, designSize, designSize);
        }
        auto out = scalePhoto(*loaded.bitmap, w, h, 2);
        std::string path = outputPath(thumb ? "thumb" : "design", url);
        if (!writePhoto(*out, path, thumb ? 85 : 92)) {
            answer(type, false, "Cannot write " + path);
            return;
        }
        answer(type, true, "", Value::object({{"path", path}, {"width", w}, {"height", h}}));
    }

    void forUpload(const std::string& url, int maxW, int maxH, int quality) {
        auto file = resolve(url);
        if (!file) {
            answer("UPLOAD_IMAGE_READY", false, "Photo not found: " + url);
            return;
        }
        auto loaded = loadPhoto(file->string());
        if (!loaded.bitmap) {
            answer("UPLOAD_IMAGE_READY", false, loaded.error);
            return;
        }
        int w = loaded.width, h = loaded.height;
        fitWithin(w, h, maxW, maxH);
        bool same = w == loaded.width && h == loaded.height;
        auto out = same ? loaded.bitmap : scalePhoto(*loaded.bitmap, w, h, 2);
        std::string path = outputPath("upload", url + ":" + std::to_string(maxW) + "x" + std::to_string(maxH));
        if (!writePhoto(*out, path, quality)) {
            answer("UPLOAD_IMAGE_READY", false, "Cannot write " + path);
            return;
        }
        answer("UPLOAD_IMAGE_READY", true, "",
               Value::object({{"path", path}, {"width", same ? 0 : w}, {"height", same ? 0 : h}}));
    }

    void resize(const Value& r) {
        const char* type = "IMAGE_RESIZING_COMPLETE";
        if (!r.isObject()) {
            answer(type, false, "No resize request");
            return;
        }
        std::string source = r.get("sourcePath").isText() ? r.get("sourcePath").asText() : "";
        std::string dest = r.get("destinationPath").isText() ? r.get("destinationPath").asText() : "";
        if (source.empty() || dest.empty()) {
            answer(type, false, "The resize request names no files");
            return;
        }
        auto loaded = loadPhoto(source);
        if (!loaded.bitmap) {
            answer(type, false, loaded.error);
            return;
        }
        int mode = r.get("scaleMode").toInt();
        if (mode < 0 || mode > 2) mode = 0;
        auto out = scalePhoto(*loaded.bitmap, r.get("width").toInt(), r.get("height").toInt(), mode);
        int quality = r.has("compressionQuality") ? r.get("compressionQuality").toInt() : 100;
        if (!writePhoto(*out, dest, quality)) {
            answer(type, false, "Cannot write " + dest);
            return;
        }
        answer(type, true);
    }

    void convert(const Value& list) {
        Value out = Value::array();
        if (list.isArray()) {
            for (size_t i = 0; i < list.size(); ++i) {
                std::string url = list.at(i).isText() ? list.at(i).asText() : "";
                // Older stored addresses name the file; the current form is
                // what this device uses now. A photo that is gone gives "".
                std::optional<fs::path> file;
                if (url.rfind("file://", 0) == 0) url = url.substr(7);
                file = resolve(url);
                if (!file && ios_ && !url.empty() && url.rfind("ph://", 0) != 0 && !o_.photoFolder.empty())
                    file = resolve("ph://" + url);
                out.push(file ? nativeUrlOf(*file) : std::string());
            }
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            converted_.push_back(out);
        }
        postStatus("URLS_CONVERSION_COMPLETE", std::string());
    }

    EmulatedDeviceOptions o_;
    PhotoLibrary library_;
    bool ios_;
    WorkerQueue worker_;
    mutable std::mutex mutex_;
    int thumbSize_ = 256;
    int designSize_ = 1024;
    std::string cacheDir_;
    std::vector<LibraryAlbum> albums_;
    Value albumsValue_;
    std::deque<Value> covers_;
    std::deque<Value> converted_;
};

}  // namespace

std::shared_ptr<NativeContextBase> makeEmulatedImageAssistant(const EmulatedDeviceOptions& o) {
    return std::make_shared<ImageAssistantContext>(o);
}

void announceLibraryChange(NativeContextBase& assistant) {
    if (auto* context = dynamic_cast<ImageAssistantContext*>(&assistant)) context->libraryChanged();
}

}  // namespace platform
