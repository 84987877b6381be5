#pragma once

#include <filesystem>
#include <mutex>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace demo::backend {

class CustomerAccounts;

// The demo albums' photos: a set of `count` photos, each in the sizes
// "small" (160), "medium" (400), "large" (600) and "original" (1600 x 1200,
// about half a megabyte), drawn once as JPEG files under `folder`; and one
// photo that lies: its "small" body is no picture and its original
// declares 9000 x 6000 pixels. The demo's sample albums (an account's Mobile
// album, an event's shared albums) list the set, then the photo that lies,
// then the photos uploaded into them; an album the customer makes starts
// empty and lists only the photos uploaded into it. Photos of the set
// may be taken off the server while it runs (a customer deleting them from
// another device): they are then neither listed nor held.
class AlbumPhotos {
public:
    // Below the ids the accounts issue (from 70001), so an uploaded photo
    // never shares an id with one of the set.
    static constexpr long long FIRST_ID = 60001;
    static constexpr long long LYING_ID = 69999;

    AlbumPhotos(std::filesystem::path folder, int count);

    // The image objects of an album, with addresses under `origin`: the set
    // and the photo that lies first when `sampleAlbum`, then the uploads.
    nlohmann::json imagesOf(const CustomerAccounts& accounts, long long albumId, bool sampleAlbum,
                            const std::string& origin) const;
    // Whether an album of `CustomerAccounts::albumsOf` is one of the demo's
    // sample albums: the account's Mobile album or an event's shared one.
    static bool isSampleAlbum(const nlohmann::json& album) {
        return album.value("mobile", false) || album.value("event", false);
    }

    const std::filesystem::path& folder() const { return folder_; }
    // Whether `imageId` is one of the set (the photo that lies included) and
    // still on the server.
    bool holds(long long imageId) const {
        return ((imageId >= FIRST_ID && imageId < FIRST_ID + count_) || imageId == LYING_ID) && !removed(imageId);
    }
    // Takes photos of the set off the server; other ids are ignored.
    void remove(const std::set<long long>& imageIds);
    bool removed(long long imageId) const;

private:
    std::filesystem::path folder_;
    int count_;
    mutable std::mutex mutex_;
    std::set<long long> removed_;
};

}  // namespace demo::backend
