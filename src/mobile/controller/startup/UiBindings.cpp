#include "mobile/controller/startup/UiBindings.h"

#include "mobile/controller/asset/GraphicAssetsManagerImpl.h"
#include "mobile/controller/startup/ServiceBindings.h"
#include "mobile/ui/UIEvent.h"
#include "mobile/module/ui/UILibrary.h"
#include "mobile/module/ui/UpdateUIStylesCommand.h"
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
    mapLazySingleton<mobile::ui::view::ViewInflater>(injector, [](Injector& in) {
        auto library = std::make_shared<module::ui::UILibrary>(in.get<GraphicAssetsManager>());
        return std::make_shared<mobile::ui::view::ViewInflater>(library, mobile::ui::view::toolkitComponents());
    });
    commandMap.mapEvent<module::ui::UpdateUIStylesCommand, mobile::ui::UIEvent>(
        mobile::ui::UIEvent::STYLE_UPDATE_REQUESTED);
}

}  // namespace mobile::controller::startup
