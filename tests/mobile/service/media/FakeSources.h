/*
 * Gives code under test a source manager with a single online source, whose albums are exactly
 * those the test put in. Lookups walk that list in order and return the first match or null. The
 * test reaches the same object through online(), there with its concrete type, to set albums and
 * to read the refresh count.
 */
#pragma once

// The media services' face of the source manager for their tests: the
// "online" source with an album list the test sets, counting the refresh
// marks it gets.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "mobile/model/domain/Album.h"
#include "mobile/model/transient/AlbumSource.h"

namespace mobile::service::media::test {

class FakeOnlineSource final : public model::transient::AlbumSource {
public:
    std::string id() const override { return model::transient::SourceManager::ONLINE; }
    model::domain::AlbumImagePtr findImageByExternalId(std::string_view externalId) const override {
        // The search goes by album order, so if two albums hold the same external id the image of
        // the earlier one wins.
        for (const auto& album : albums_)
            if (auto image = album->findImageByExternalId(externalId)) return image;
        return nullptr;
    }
    std::shared_ptr<model::domain::Album> findAlbum(std::string_view externalId) const override {
        for (const auto& album : albums_)
            if (album->getExternalId() == externalId) return album;
        return nullptr;
    }
    // Only counts. The albums stay as they are until the test calls setAlbums.
    void refreshRequested() override { ++refreshRequests_; }

    const std::vector<model::domain::AlbumPtr>& albums() const { return albums_; }
    void setAlbums(std::vector<model::domain::AlbumPtr> albums) { albums_ = std::move(albums); }
    int refreshRequests() const { return refreshRequests_; }

private:
    std::vector<model::domain::AlbumPtr> albums_;
    int refreshRequests_ = 0;
};

class FakeSourceManager final : public model::transient::SourceManager {
public:
    std::shared_ptr<model::transient::AlbumSource> onlineAlbumType() const override { return online_; }
    const std::shared_ptr<FakeOnlineSource>& online() const { return online_; }
    void unloadSource(const std::string&) override {}
    void clearSelection() override {}

private:
    // Made with the manager, so both accessors have an object from the start.
    std::shared_ptr<FakeOnlineSource> online_ = std::make_shared<FakeOnlineSource>();
};

}  // namespace mobile::service::media::test
