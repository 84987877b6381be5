/*
 * Offers a photo source manager whose one source is a list of online albums that the test fills
 * in. Code that asks the manager for its online source gets the shared OnlineAlbums and looks
 * albums up there by remote id. The source reports itself as loaded and in no need of a refresh,
 * so callers can go straight to the lookup. Refresh and revive requests do nothing and leave their
 * completion uncalled, so a test must not wait for one.
 */
#pragma once

// The customer's online albums, found by remote id, behind a source manager
// that offers only them: what the account uploads ask of the photo sources.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "mobile/controller/navDef/FlowServices.h"
#include "mobile/model/domain/Album.h"
#include "mobile/model/transient/AlbumSource.h"
#include "platform/core/Signal.h"

namespace upload_test {

class OnlineAlbums : public mobile::model::transient::AlbumSource {
public:
    std::vector<mobile::model::domain::AlbumPtr> albums;
    std::string id() const override { return "online"; }
    mobile::model::domain::AlbumImagePtr findImageByExternalId(std::string_view) const override { return nullptr; }
    // Compares the remote id as decimal text: an album with remote id 77 is found by "77" but not
    // by "077". The first match wins, and null means that no album has the id.
    mobile::model::domain::AlbumPtr findAlbum(std::string_view externalId) const override {
        for (const auto& a : albums)
            if (std::to_string(a->getRemoteId()) == externalId) return a;
        return nullptr;
    }
    void refreshRequested() override {}
};

class Sources : public mobile::controller::navDef::SourceManager {
public:
    using SourcePtr = mobile::controller::navDef::AlbumSourcePtr;
    std::shared_ptr<OnlineAlbums> online = std::make_shared<OnlineAlbums>();
    SourcePtr selectedSource() const override { return nullptr; }
    void setSelectedSource(SourcePtr) override {}
    mobile::model::domain::AlbumPtr selectedAlbum() const override { return nullptr; }
    void setSelectedAlbum(mobile::model::domain::AlbumPtr) override {}
    SourcePtr deviceAlbumType() const override { return nullptr; }
    SourcePtr onlineAlbumType() const override { return online; }
    std::string state(const mobile::model::transient::AlbumSource&) const override { return LOADED; }
    bool refreshRequired(const mobile::model::transient::AlbumSource&) const override { return false; }
    void refreshSource(const SourcePtr&, Completion) override {}
    void requestRevive(const SourcePtr&, Completion) override {}
    platform::Signal<mobile::model::transient::AlbumSource*>& stateChanged() override { return changed; }
    void updateRefreshStatus(bool) override {}
    // Handed out by stateChanged() and not fired here; a test that needs a state change emits it
    // itself.
    platform::Signal<mobile::model::transient::AlbumSource*> changed;
};

}  // namespace upload_test
