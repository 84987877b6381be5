#include "mobile/controller/startup/UiBindings.h"

#include "mobile/controller/asset/GraphicAssetsManagerImpl.h"
#include "mobile/controller/startup/ServiceBindings.h"
#include "mobile/ui/layout/IUILayoutStyleProvider.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ToolkitClasses.h"
#include "mobile/ui/view/ViewInflater.h"
#include "mobile/view/NativeAssets.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::controller::startup {

using platform::Injector;

void mapUiServices(Injector& injector, platform::CommandMap& commandMap) {
    using asset::GraphicAssetsManager;
    injector.mapValue<GraphicAssetsManager>(asset::GraphicAssetsManagerImpl::instance());
    injector.mapSingletonOf<mobile::ui::layout::IUILayoutStyleProvider,
                            mobile::ui::layout::BrisolaLayoutStyleProvider>();
    mobile::view::NativeAssets::define(mobile::ui::view::ClassRegistry::shared());
    (void)commandMap;  // the inflater and its style reload are the UI module's (a core module)
}

}  // namespace mobile::controller::startup
