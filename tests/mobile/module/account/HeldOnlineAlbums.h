#pragma once

// An "online" album source of the tests' own: the albums in a list,
// attached to this source, with the count-changed signal, the
// refresh-required flag and the loaded state.

#include <algorithm>
#include <memory>
#include <vector>

#include "mobile/model/domain/Album.h"
#include "mobile/model/transient/OnlineAlbumSource.h"
#include "platform/core/Signal.h"

namespace mobile::module::account::test {

class HeldOnlineAlbums : public model::transient::OnlineAlbumSource,
                         public std::enable_shared_from_this<HeldOnlineAlbums> {
public:
    const std::vector<model::domain::AlbumPtr>& albums() const override { return albums_; }
    void setAlbumsListSource(std::vector<model::domain::AlbumPtr> albums, bool markLoaded) override {
        for (const auto& old : albums_)
            if (std::find(albums.begin(), albums.end(), old) == albums.end()) old->setAlbumSource(nullptr);
        for (const auto& album : albums) album->setAlbumSource(shared_from_this());
        const bool countChanged = albums.size() != albums_.size();
        albums_ = std::move(albums);
        refreshRequired = false;
        if (countChanged) countChanged_.emit();
        if (markLoaded) loaded_ = true;
    }
    void addAlbum(const model::domain::AlbumPtr& album) override {
        album->setAlbumSource(shared_from_this());
        albums_.push_back(album);
        countChanged_.emit();
    }
    model::domain::AlbumImagePtr findImageByExternalId(std::string_view externalId) const override {
        for (const auto& album : albums_)
            if (auto image = album->findImageByExternalId(externalId)) return image;
        return nullptr;
    }
    void refreshRequested() override { refreshRequired = true; }

    bool isLoaded() const { return loaded_; }
    bool refreshRequired = true;
    platform::Signal<>& countChanged() { return countChanged_; }

private:
    std::vector<model::domain::AlbumPtr> albums_;
    bool loaded_ = false;
    platform::Signal<> countChanged_;
};

}  // namespace mobile::module::account::test
