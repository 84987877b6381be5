/*
 * Puts the asset manager and the layout style provider into the injector, but registers the
 * NativeAssets view class in the shared ClassRegistry, which lives outside the injector.
 */
#include "mobile/controller/startup/UiBindings.h"

#include "mobile/controller/asset/GraphicAssetsManagerImpl.h"
#include "mobile/ui/layout/IUILayoutStyleProvider.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/view/NativeAssets.h"
#include "platform/framework/Injector.h"

namespace mobile::controller::startup {

void mapUiServices(platform::Injector& injector) {
    using asset::GraphicAssetsManager;
    // mapValue hands over an instance that already exists; the style provider below is named by
    // class.
    injector.mapValue<GraphicAssetsManager>(asset::GraphicAssetsManagerImpl::instance());
    injector.mapSingletonOf<mobile::ui::layout::IUILayoutStyleProvider,
                            mobile::ui::layout::BrisolaLayoutStyleProvider>();
    mobile::view::NativeAssets::define(mobile::ui::view::ClassRegistry::shared());
}

}  // namespace mobile::controller::startup
