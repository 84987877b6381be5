#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mobile/controller/navDef/FlowServices.h"
#include "mobile/model/transient/OnlineAlbumSource.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Signal.h"

namespace platform {
class Injector;
}

namespace mobile::module::albumSource {

class SourceManager;

// Navigation's face of the photo sources: the source and album media
// selection shows, the device and online sources, their states, refreshes
// and revivals, and a notice whenever a registered source's state changes.
class NavigationSources final : public controller::navDef::SourceManager {
public:
    explicit NavigationSources(platform::Injector& injector);

    controller::navDef::AlbumSourcePtr selectedSource() const override;
    void setSelectedSource(controller::navDef::AlbumSourcePtr source) override;
    model::domain::AlbumPtr selectedAlbum() const override;
    void setSelectedAlbum(model::domain::AlbumPtr album) override;
    controller::navDef::AlbumSourcePtr deviceAlbumType() const override;
    controller::navDef::AlbumSourcePtr onlineAlbumType() const override;
    std::string state(const model::transient::AlbumSource& source) const override;
    bool refreshRequired(const model::transient::AlbumSource& source) const override;
    void refreshSource(const controller::navDef::AlbumSourcePtr& source, Completion onComplete) override;
    void requestRevive(const controller::navDef::AlbumSourcePtr& source, Completion onComplete) override;
    platform::Signal<model::transient::AlbumSource*>& stateChanged() override;
    void updateRefreshStatus(bool active) override;

private:
    void watchSources();

    std::shared_ptr<albumSource::SourceManager> manager_;
    std::map<const void*, platform::Subscription> watched_;
    platform::Signal<model::transient::AlbumSource*> stateChanged_;
};

// The account's "online" album list, as the account module loads and
// extends it: the photo sources' online source.
class OnlineSourceFace final : public model::transient::OnlineAlbumSource {
public:
    explicit OnlineSourceFace(platform::Injector& injector);

    const std::vector<model::domain::AlbumPtr>& albums() const override;
    void setAlbumsListSource(std::vector<model::domain::AlbumPtr> albums, bool markLoaded) override;
    void addAlbum(const model::domain::AlbumPtr& album) override;
    model::domain::AlbumImagePtr findImageByExternalId(std::string_view externalId) const override;
    void refreshRequested() override;

private:
    void adapt(const model::domain::AlbumPtr& album) const;

    std::shared_ptr<albumSource::SourceManager> manager_;
    platform::Injector* injector_;
    mutable std::vector<model::domain::AlbumPtr> albums_;
};

}  // namespace mobile::module::albumSource
