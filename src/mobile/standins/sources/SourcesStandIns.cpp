#include "mobile/standins/sources/SourcesStandIns.h"

#include "mobile/controller/startup/RegisteredStep.h"
#include "mobile/controller/startup/events/StartupEvent.h"
#include "platform/framework/CommandMap.h"

namespace mobile::standins::sources {

void mapStandIns(platform::Injector& injector, platform::CommandMap& commands) {
    controller::startup::registerStep<InitSourcesCommand, controller::startup::events::StartupEvent>(
        injector, controller::startup::INIT_SOURCES_STEP);
    commands.mapEvent<LoadDeviceAlbumsCommand, DeviceAlbumEvent>(DeviceAlbumEvent::DEVICE_ALBUMS_REQUIRED);
    commands.mapEvent<LoadDeviceAllPhotosAlbumCommand, DeviceAlbumEvent>(DeviceAlbumEvent::ALL_PHOTOS_ALBUMS_REQUIRED);
}

}  // namespace mobile::standins::sources
