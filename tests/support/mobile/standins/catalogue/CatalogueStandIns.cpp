/*
 * Maps the designer's text renderer interface to its text-field implementation as an injector
 * singleton, so that all who ask for the interface share one instance; the command map stays
 * untouched.
 */
#include "support/mobile/standins/catalogue/CatalogueStandIns.h"

#include "platform/framework/Injector.h"
#include "project_designer/views/containers/holders/SVGTextRenderer.h"

namespace mobile::standins::catalogue {

using project_designer::views::containers::holders::ISVGTextRenderer;
using project_designer::views::containers::holders::SVGTextRenderer;

void mapStandIns(platform::Injector& injector, platform::CommandMap&) {
    injector.mapSingletonOf<ISVGTextRenderer, SVGTextRenderer>();
}

}  // namespace mobile::standins::catalogue
