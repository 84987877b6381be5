#include "mobile/module/svg/text/DoSVGMappingCommand.h"

#include "mobile/module/svg/text/SVGTextRendererMobile.h"
#include "platform/framework/Injector.h"

namespace mobile::module::svg {

using project_designer::views::containers::holders::ISVGTextRenderer;
using project_designer::views::containers::holders::ISVGTextRenderingSession;

void DoSVGMappingCommand::execute() {
    injector().mapSingleton<SVGTextRendererMobile>();
    injector().mapAlias<ISVGTextRenderer, SVGTextRendererMobile>();
    // The design screens switch it on and off through this face.
    injector().mapAlias<ISVGTextRenderingSession, SVGTextRendererMobile>();
}

}  // namespace mobile::module::svg
