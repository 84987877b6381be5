#include "mobile/standins/sources/SourcesStandIns.h"

#include "common/util/logging/Log.h"
#include "mobile/controller/navDef/FlowServices.h"
#include "mobile/controller/startup/RegisteredStep.h"
#include "mobile/controller/startup/events/StartupEvent.h"
#include "mobile/module/ui/StandInScreens.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::standins::sources {

namespace {
class DeviceSourceManager : public controller::navDef::SourceManager {
public:
    void selectDeviceSourceWithoutAlbum() override {
        common::util::logging::Log::d("device source selected, no album", "SourceManager");
    }
};
}  // namespace

void mapStandIns(platform::Injector& injector, platform::CommandMap& commands) {
    controller::startup::registerStep<InitSourcesCommand, controller::startup::events::StartupEvent>(
        injector, controller::startup::INIT_SOURCES_STEP);
    commands.mapEvent<LoadDeviceAlbumsCommand, DeviceAlbumEvent>(DeviceAlbumEvent::DEVICE_ALBUMS_REQUIRED);
    commands.mapEvent<LoadDeviceAllPhotosAlbumCommand, DeviceAlbumEvent>(DeviceAlbumEvent::ALL_PHOTOS_ALBUMS_REQUIRED);
    injector.mapSingletonOf<controller::navDef::SourceManager, DeviceSourceManager>();
    using module::ui::StandInAnswer;
    module::ui::mapStandInScreen(injector, "ImageSelectionScreenController",
                                 {{StandInAnswer::continueWith("continueWithData"), StandInAnswer::goBack()}});
}

}  // namespace mobile::standins::sources
