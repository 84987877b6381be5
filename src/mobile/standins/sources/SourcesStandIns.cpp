#include "mobile/standins/sources/SourcesStandIns.h"

#include "common/util/logging/Log.h"
#include "mobile/controller/navDef/FlowServices.h"
#include "mobile/module/ui/StandInScreens.h"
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

void mapStandIns(platform::Injector& injector) {
    injector.mapSingletonOf<controller::navDef::SourceManager, DeviceSourceManager>();
    using module::ui::StandInAnswer;
    module::ui::mapStandInScreen(injector, "ImageSelectionScreenController",
                                 {{StandInAnswer::continueWith("continueWithData"), StandInAnswer::goBack()}});
}

}  // namespace mobile::standins::sources
