/*
 * Holds the registered sources in one ordered list, with side lists that share the same pointers
 * for service, connection and refresh handling. addAlbumSource fills them together and replaces by
 * id, which keeps them in step. Requests leave as events and answer through a Completion, while
 * selection and activation act at once. Sources are shared, so a caller may still hold one that
 * has since been replaced.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mobile/controller/stock/StockCollaborators.h"
#include "mobile/controller/stock/sync/ReloadCollaborators.h"
#include "mobile/model/transient/AlbumSource.h"
#include "mobile/model/transient/sources/AlbumSource.h"
#include "mobile/module/albumSource/AlbumSourceRefresher.h"
#include "platform/core/EventDispatcher.h"
#include "platform/framework/Actor.h"

namespace mobile::model {
class Stock;
}
namespace mobile::service::remote {
class ConnectionMonitor;
}
namespace mobile::module::social {
class SocialService;
}

namespace mobile::module::albumSource {

using model::transient::sources::AlbumSource;
using model::transient::sources::AlbumSourcePtr;

// The one registry of photo sources. It mirrors the social services' and
// the connection's states in the sources' states, keeps the source and album
// media selection shows, runs the stale-album countdowns, and turns the
// requests about sources into SourceEvents for the source commands. It is
// also each lower layer's face of the sources (their narrow interfaces).
class SourceManager : public platform::Actor,
                      public model::transient::SourceManager,
                      public controller::stock::SourceManager,
                      public controller::stock::sync::SourceManager {
public:
    using Completion = std::function<void(bool)>;

    // The bus is fetched at once, so it must be bound before the manager is made; the stock and
    // the monitor may follow later.
    explicit SourceManager(platform::Injector& injector);
    // Takes its collaborators directly and has no injector, so a null stock or monitor stays null:
    // the interval is then 0 and the connection is not followed.
    SourceManager(std::shared_ptr<platform::EventDispatcher> bus, std::shared_ptr<model::Stock> stock,
                  std::shared_ptr<service::remote::ConnectionMonitor> monitor);
    // Defined in the source file, where Registration is complete; the unique pointers to it could
    // not be destroyed from here.
    ~SourceManager() override;

    const AlbumSourcePtr& selectedSource() const { return selectedSource_; }
    // The source and the album are set separately and not checked against each other or against
    // the registered sources.
    void setSelectedSource(AlbumSourcePtr source) { selectedSource_ = std::move(source); }
    const model::domain::AlbumPtr& selectedAlbum() const { return selectedAlbum_; }
    void setSelectedAlbum(model::domain::AlbumPtr album) { selectedAlbum_ = std::move(album); }
    void clearSelection() override {
        selectedSource_ = nullptr;
        selectedAlbum_ = nullptr;
    }

    // This is the live list: addAlbumSource changes it and can invalidate iterators, so copy it
    // before doing anything that may register a source.
    const std::vector<AlbumSourcePtr>& albumSources() const { return sources_; }
    AlbumSourcePtr getAlbumSource(const std::string& sourceId) const;
    AlbumSourcePtr deviceAllSource() const;
    AlbumSourcePtr deviceSource() const;
    AlbumSourcePtr onlineSource() const;
    model::domain::AlbumImagePtr findImage(int32_t id) const;
    model::domain::AlbumImagePtr findImageByExternalId(std::string_view extId) const;

    // The source must not be null, as its id is read first. Passing a service makes the source
    // follow that service instead of the connection.
    void addAlbumSource(const AlbumSourcePtr& source, std::shared_ptr<social::SocialService> socialService = nullptr);
    // An unknown id is ignored.
    void updateSourceActivation(const std::string& sourceId, bool isActive) override;
    void updateRefreshStatus(bool active) override;

    void requestRevive(const AlbumSourcePtr& source, Completion onComplete = {});
    void requestAuth(const std::string& sourceId, Completion onComplete = {});
    void cancelAuth(const std::string& sourceId);
    void refreshSource(const AlbumSourcePtr& source, Completion onComplete = {});
    void unloadSource(const std::string& sourceId) override;
    void requestReviveAll();

    // The lower layers' faces.
    std::shared_ptr<model::transient::AlbumSource> onlineAlbumType() const override { return onlineSource(); }
    std::shared_ptr<model::transient::AlbumSource> deviceAlbumType() const { return deviceSource(); }
    void selectDeviceSourceWithoutAlbum();

private:
    struct Registration;
    void applySocialState(AlbumSource& source, social::SocialService& service);
    void onConnectionChanged(bool available);
    void ensureRefreshers();
    double refreshInterval() const;
    void onShutdown();

    // Read when first needed: the manager may be made before they are bound.
    std::shared_ptr<model::Stock> stock() const;
    std::shared_ptr<service::remote::ConnectionMonitor> monitor() const;

    platform::Injector* injector_ = nullptr;
    mutable std::shared_ptr<model::Stock> stock_;
    // Mutable because the const getter stores what it finds on first use.
    mutable std::shared_ptr<service::remote::ConnectionMonitor> monitor_;
    std::vector<AlbumSourcePtr> sources_;
    std::vector<std::unique_ptr<Registration>> registrations_;
    // Only non-device sources added without a social service; a connection change rewrites the
    // state of each.
    std::vector<AlbumSourcePtr> onlineSources_;
    // Null means that no refreshing is set up, either because no non-device source has come yet or
    // because the context has shut down.
    std::unique_ptr<std::vector<std::unique_ptr<AlbumSourceRefresher>>> refreshers_;
    platform::Subscription connectionChanged_;
    platform::Subscription settingsUpdated_;
    platform::Subscription shutdown_;
    AlbumSourcePtr selectedSource_;
    model::domain::AlbumPtr selectedAlbum_;
};

}  // namespace mobile::module::albumSource
