#include "mobile/module/svg/text/DoSVGMappingCommand.h"

#include "mobile/module/svg/text/SVGTextRendererMobile.h"
#include "platform/framework/Injector.h"

namespace mobile::module::svg {

using project_designer::views::containers::holders::ISVGTextRenderer;

void DoSVGMappingCommand::execute() {
    injector().mapSingleton<SVGTextRendererMobile>();
    injector().mapAlias<ISVGTextRenderer, SVGTextRendererMobile>();
}

}  // namespace mobile::module::svg
