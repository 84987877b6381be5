#include "mobile/standins/sources/SourcesStandIns.h"

#include "common/util/logging/Log.h"
#include "mobile/controller/navDef/FlowServices.h"
#include "mobile/controller/startup/RegisteredStep.h"
#include "mobile/controller/startup/events/StartupEvent.h"
#include "mobile/module/ui/StandInScreens.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::standins::sources {

using common::util::logging::Log;

namespace {

constexpr const char* TAG = "SourceManager";

// The device's own albums, always active; a refresh is only noted.
class DeviceSource : public model::transient::AlbumSource {
public:
    std::string id() const override { return model::domain::AlbumImage::SOURCE_DEVICE; }
    model::domain::AlbumImagePtr findImageByExternalId(std::string_view) const override { return nullptr; }
    void refreshRequested() override { Log::d("device source marked for refresh", TAG); }
};

class DeviceSourceManager : public controller::navDef::SourceManager {
public:
    void selectDeviceSourceWithoutAlbum() override { Log::d("device source selected, no album", TAG); }
    void updateRefreshStatus(bool active) override {
        Log::d(std::string("source refresh ") + (active ? "on" : "off"), TAG);
    }
    std::shared_ptr<model::transient::AlbumSource> deviceAlbumType() const override { return device_; }

private:
    std::shared_ptr<DeviceSource> device_ = std::make_shared<DeviceSource>();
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
