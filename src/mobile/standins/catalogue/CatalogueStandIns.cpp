/*
 * Registers the catalogue's views, its product selection screen, the shared text renderer and the
 * two home screen helpers, so that they can be obtained from the injector.
 */
#include "mobile/standins/catalogue/CatalogueStandIns.h"

#include "mobile/module/ui/DoUIMappingCommand.h"
#include "mobile/module/ui/StandInScreens.h"
#include "mobile/standins/catalogue/BestSellersController.h"
#include "mobile/standins/catalogue/ProductListManager.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "platform/framework/Injector.h"
#include "project_designer/views/containers/holders/SVGTextRenderer.h"

namespace mobile::standins::catalogue {

using module::ui::StandInAnswer;
using project_designer::views::containers::holders::ISVGTextRenderer;
using project_designer::views::containers::holders::SVGTextRenderer;

void mapStandIns(platform::Injector& injector, platform::CommandMap&) {
    // The views go into a registry shared by the whole process, so they are defined on the first
    // call alone, while the mappings below are made again for each injector passed in.
    static bool defined = false;
    if (!defined) {
        defined = true;
        // Has to come first: defineProductViews looks up LabelOptionView in the registry as the
        // base of the product row.
        module::ui::defineModuleViews();  // the product row is an option view
        defineProductViews(mobile::ui::view::ClassRegistry::shared());
    }
    module::ui::mapStandInScreen(injector, "ProductSelectionController",
                                 {{StandInAnswer::continueWith("continueWithData"), StandInAnswer::goBack()}});
    injector.mapSingletonOf<ISVGTextRenderer, SVGTextRenderer>();
    injector.mapClass<BestSellersController>();
    injector.mapClass<ProductListManager>();
}

}  // namespace mobile::standins::catalogue
