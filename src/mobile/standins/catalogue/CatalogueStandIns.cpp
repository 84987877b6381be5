#include "mobile/standins/catalogue/CatalogueStandIns.h"

#include "mobile/module/ui/StandInScreens.h"
#include "platform/framework/Injector.h"
#include "project_designer/views/containers/holders/SVGTextRenderer.h"

namespace mobile::standins::catalogue {

using module::ui::StandInAnswer;
using project_designer::views::containers::holders::ISVGTextRenderer;
using project_designer::views::containers::holders::SVGTextRenderer;

void mapStandIns(platform::Injector& injector, platform::CommandMap&) {
    module::ui::mapStandInScreen(injector, "ProductSelectionController",
                                 {{StandInAnswer::continueWith("continueWithData"), StandInAnswer::goBack()}});
    injector.mapSingletonOf<ISVGTextRenderer, SVGTextRenderer>();
}

}  // namespace mobile::standins::catalogue
