/*
 * Wires the photo sources into the application: services first, then a start-up step that
 * registers the two basic sources, and a command for each source request. Binding only prepares
 * things; the sources come into being when the step runs. All the interfaces bound here lead to
 * one SourceManager, so a change made through one is seen through the others.
 */
#include "mobile/controller/data/media/DeviceAlbumEvent.h"
#include "mobile/controller/data/media/LoadDeviceAlbumsCommand.h"
#include "mobile/controller/startup/RegisteredStep.h"
#include "mobile/controller/startup/events/StartupEvent.h"
#include "mobile/model/Stock.h"
#include "mobile/model/transient/sources/SourceIDs.h"
#include "mobile/module/albumSource/SourceCommands.h"
#include "mobile/module/albumSource/SourceEvent.h"
#include "mobile/module/albumSource/SourceFaces.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::module::albumSource {

using model::transient::sources::SourceIDs;

void InitSourcesCommand::execute() {
    // Relies on mapSourceServices having bound the manager. Running this again replaces both
    // sources by id instead of adding doubles.
    auto manager = injector().get<SourceManager>();
    auto stock = injector().tryGet<model::Stock>();
    // False only when settings are present and forbid online images; with no stock or no settings
    // yet it is true.
    const bool online = !stock || !stock->generalSettings() || stock->generalSettings()->allowOnlineImage;
    manager->addAlbumSource(std::make_shared<AlbumSource>(SourceIDs::DEVICE, "Albums", true, true, true,
                                                          model::transient::sources::AlbumSourceIcon{"deviceImagesIcon", false}));
    manager->addAlbumSource(std::make_shared<AlbumSource>(SourceIDs::ONLINE, "account", online, false, true,
                                                          model::transient::sources::AlbumSourceIcon{"icon_account", false}));
}

void DoSourceMappingCommand::execute() {
    auto& commands = commandMap();
    // The event's type string picks the command, so each request constant needs its own line here
    // to be carried out.
    commands.mapEvent<SourceReviveRequestCommand, SourceEvent>(SourceEvent::REQUEST_REVIVE);
    commands.mapEvent<SourceAuthRequestCommand, SourceEvent>(SourceEvent::REQUEST_AUTHENTICATION);
    commands.mapEvent<SourceAuthCancelCommand, SourceEvent>(SourceEvent::CANCEL_AUTHENTICATION);
    commands.mapEvent<SourceAlbumsRefreshCommand, SourceEvent>(SourceEvent::ALBUMS_REFRESH);
}

void mapSourceServices(platform::Injector& injector, platform::CommandMap& commands) {
    injector.mapSingleton<SourceManager>();
    // An alias resolves to the SourceManager singleton itself, while the two faces below are
    // objects of their own that hold it.
    injector.mapAlias<model::transient::SourceManager, SourceManager>();
    injector.mapSingletonOf<controller::navDef::SourceManager, NavigationSources>();
    injector.mapSingletonOf<model::transient::OnlineAlbumSource, OnlineSourceFace>();
    injector.mapAlias<controller::stock::SourceManager, SourceManager>();
    injector.mapAlias<controller::stock::sync::SourceManager, SourceManager>();
    controller::startup::registerStep<InitSourcesCommand, controller::startup::events::StartupEvent>(
        injector, controller::startup::INIT_SOURCES_STEP);
    using controller::data::media::DeviceAlbumEvent;
    // These requests go to the media controller's commands and do not pass through SourceEvent.
    commands.mapEvent<controller::data::media::LoadDeviceAlbumsCommand, DeviceAlbumEvent>(
        DeviceAlbumEvent::DEVICE_ALBUMS_REQUIRED);
    commands.mapEvent<controller::data::media::LoadDeviceAllPhotosAlbumCommand, DeviceAlbumEvent>(
        DeviceAlbumEvent::ALL_PHOTOS_REQUIRED);
}

}  // namespace mobile::module::albumSource
