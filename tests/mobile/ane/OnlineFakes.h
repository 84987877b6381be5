/*
 * Supplies an in-memory album and a scripted loader for tests of online images, with no network
 * behind them. FakeAlbumSource holds the entries and copies them into OnlineImage records.
 * FakeLoader either answers a request at once or keeps it until the test answers or cancels it, as
 * its two modes say. Info answers are built from the album in `source`, which must be set for them
 * to succeed. Images are matched to positions by their `data` object, not by id.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/ane/ui/OnlineImage.h"

namespace ane_test {

using mobile::ane::AnyObject;
using mobile::ane::ui::IOnlineImageRequest;
using mobile::ane::ui::IOnlineThumbnailRequest;
using mobile::ane::ui::OnlineImage;
using mobile::ane::ui::OnlineImagePtr;

// The application's record of an online photo.
struct AlbumImageRecord {
    std::string id;
};

// Each call allocates a new record, even for an id that was used before.
inline AnyObject albumImage(const std::string& id) {
    return AnyObject(std::make_shared<AlbumImageRecord>(AlbumImageRecord{id}));
}

// An online album as a numbered list; a position without an entry is not
// loaded yet.
class FakeAlbumSource : public mobile::ane::ui::IOnlineAlbumSource {
public:
    struct Entry {
        std::string id;
        AnyObject data;
        int orientation = 1;
    };
    explicit FakeAlbumSource(std::string key) : key_(std::move(key)) {}

    // Adds `n` loaded images named prefix0, prefix1, ...
    void addLoaded(int n, const std::string& prefix = "img") {
        for (int i = 0; i < n; ++i) {
            // The number comes from the length of the whole list, not from `i`, so it equals the
            // position: with two entries present, adding two more gives img2 and img3.
            std::string id = prefix + std::to_string(entries.size());
            entries.push_back(Entry{id, albumImage(id)});
        }
    }
    void addUnloaded(int n) {
        // These positions count towards the album's length, but getIndex() skips them and
        // setImageInfo() refuses them.
        for (int i = 0; i < n; ++i) entries.push_back(std::nullopt);
    }
    // Loads position i (as a page arriving).
    void load(int i, const std::string& id) { entries[static_cast<size_t>(i)] = Entry{id, albumImage(id)}; }

    int getCount() override { return static_cast<int>(entries.size()); }
    std::string getAlbumId() override { return key_; }
    int getIndex(const OnlineImage& image) override {
        // Without `data` there is nothing to compare, so such an image has no position even if its
        // id is in the album.
        if (!image.data) return -1;
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i] && entries[i]->data == image.data) return static_cast<int>(i);
        return -1;
    }
    bool setImageInfo(int index, OnlineImage& image) override {
        // On failure `image` is left untouched, so the caller keeps what it held before.
        if (index < 0 || index >= getCount() || !entries[static_cast<size_t>(index)]) return false;
        auto& e = *entries[static_cast<size_t>(index)];
        image.id = e.id;
        image.album = key_;
        image.orientation = e.orientation;
        image.data = e.data;
        // The record may have been filled for another position earlier, and its old thumbnail must
        // not stay with the new image.
        image.thumbUrl.reset();
        return true;
    }
    // A fresh record of position i, as the loader answers it.
    OnlineImagePtr imageAt(int i) {
        auto img = std::make_shared<OnlineImage>();
        // Gives null for a position that is out of range or not loaded yet.
        if (!setImageInfo(i, *img)) return nullptr;
        return img;
    }

    std::vector<std::optional<Entry>> entries;

private:
    std::string key_;
};

// A loader that answers as told: at once (success, failure) or later.
class FakeLoader : public mobile::ane::ui::IOnlineImageLoader {
public:
    enum class Mode { Later, SucceedAtOnce, FailAtOnce };
    Mode infoMode = Mode::Later;
    Mode thumbMode = Mode::Later;
    FakeAlbumSource* source = nullptr;
    std::string thumbPath = "/cache/thumb.jpg";

    std::vector<std::shared_ptr<IOnlineImageRequest>> infoRequests;  // waiting
    std::vector<int> askedPositions;
    std::vector<std::shared_ptr<IOnlineThumbnailRequest>> thumbRequests;
    int infoCancels = 0, thumbCancels = 0;

    void loadInfo(const std::shared_ptr<IOnlineImageRequest>& r) override {
        // Noted before the outcome is decided, so positions that are answered at once or failed
        // are listed too.
        askedPositions.push_back(r->index());
        // A missing source, another album's key or an unloaded position falls through to the
        // failure below; in this mode a request is never left waiting.
        if (infoMode == Mode::SucceedAtOnce && source && r->album() == source->getAlbumId()) {
            if (auto img = source->imageAt(r->index())) {
                r->setResponse(img);
                return;
            }
        }
        if (infoMode != Mode::Later) {
            r->setFailed();
            return;
        }
        infoRequests.push_back(r);
    }
    void cancelInfoRequest(const std::shared_ptr<IOnlineImageRequest>& r) override {
        for (auto it = infoRequests.begin(); it != infoRequests.end(); ++it) {
            // Only a waiting request can be cancelled. One that was already answered is not in the
            // list, so neither the counter nor the request changes.
            if (*it != r) continue;
            // Removed before setCanceled(), so that code reacting to the cancellation no longer
            // finds the request here. Erasing invalidates the iterator, which is why the loop is
            // left right after.
            infoRequests.erase(it);
            ++infoCancels;
            r->setCanceled();
            return;
        }
    }
    void loadThumbnail(const std::shared_ptr<IOnlineThumbnailRequest>& r) override {
        // Needs no `source`: every thumbnail gets the same path.
        if (thumbMode == Mode::SucceedAtOnce) {
            r->setResponse(thumbPath);
            return;
        }
        if (thumbMode == Mode::FailAtOnce) {
            r->setFailed();
            return;
        }
        thumbRequests.push_back(r);
    }
    void cancelThumbnailRequest(const std::shared_ptr<IOnlineThumbnailRequest>& r) override {
        for (auto it = thumbRequests.begin(); it != thumbRequests.end(); ++it) {
            if (*it != r) continue;
            thumbRequests.erase(it);
            ++thumbCancels;
            r->setCanceled();
            return;
        }
    }

    // Answers the oldest waiting info request from the source (or fails it).
    void answerInfo(size_t k = 0) {
        // Takes its own reference, which keeps the request alive once it is erased. An index past
        // the waiting requests throws std::out_of_range.
        auto r = infoRequests.at(k);
        // Taken off the list before it is answered, so a handler that asks for another image at
        // once adds to a list that no longer holds this request.
        infoRequests.erase(infoRequests.begin() + static_cast<long>(k));
        auto img = source ? source->imageAt(r->index()) : nullptr;
        if (img)
            r->setResponse(img);
        else
            r->setFailed();
    }
};

}  // namespace ane_test
