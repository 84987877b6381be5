#include "mobile/standins/sources/SourcesStandIns.h"

#include "common/util/logging/Log.h"
#include "mobile/controller/navDef/FlowServices.h"
#include "mobile/module/ui/StandInScreens.h"
#include "platform/framework/Injector.h"

namespace mobile::standins::sources {

using common::util::logging::Log;

namespace {

// The device's albums, always active: a refresh request is only logged.
class DeviceAlbumSource : public controller::navDef::AlbumSource {
public:
    void refreshRequested() override { Log::d("device source marked for refresh", "SourceManager"); }
};

class DeviceSourceManager : public controller::navDef::SourceManager {
public:
    void selectDeviceSourceWithoutAlbum() override { Log::d("device source selected, no album", "SourceManager"); }
    void updateRefreshStatus(bool active) override {
        Log::d(std::string("periodic source refresh ") + (active ? "on" : "off"), "SourceManager");
    }
    std::shared_ptr<controller::navDef::AlbumSource> deviceAlbumType() const override { return device_; }

private:
    std::shared_ptr<DeviceAlbumSource> device_ = std::make_shared<DeviceAlbumSource>();
};

}  // namespace

void mapStandIns(platform::Injector& injector) {
    injector.mapSingletonOf<controller::navDef::SourceManager, DeviceSourceManager>();
    using module::ui::StandInAnswer;
    module::ui::mapStandInScreen(injector, "ImageSelectionScreenController",
                                 {{StandInAnswer::continueWith("continueWithData"), StandInAnswer::goBack()}});
}

}  // namespace mobile::standins::sources
