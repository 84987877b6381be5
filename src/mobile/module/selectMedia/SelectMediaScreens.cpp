/*
 * Makes the image selection screen available together with the views that its layouts can name.
 * The views go into the shared class registry on the first call only, while the screen is mapped
 * into the given injector on every call.
 */
#include "mobile/module/selectMedia/SelectMediaScreens.h"

#include "mobile/module/albums/NewAlbumOverlayController.h"
#include "mobile/module/events/EventsEditorController.h"
#include "mobile/module/navigation/NavRegistry.h"
#include "mobile/module/selectMedia/AdditionalPagesController.h"
#include "mobile/module/selectMedia/ImageGridViews.h"
#include "mobile/module/selectMedia/ImagePreviewController.h"
#include "mobile/module/selectMedia/ImageSelectionScreenController.h"
#include "mobile/module/selectMedia/ImageSelectionViews.h"
#include "mobile/module/social/LoginWebView.h"
#include "mobile/module/ui/DoUIMappingCommand.h"
#include "mobile/ui/view/ClassRegistry.h"

namespace mobile::module::selectMedia {

void mapScreens(platform::Injector& injector) {
    // The registry is one shared object, so this flag counts per process and not per injector: a
    // second call with another injector skips the definitions and goes straight to the mapping.
    static bool defined = false;
    if (!defined) {
        defined = true;
        ui::defineModuleViews();  // the cells are item views of the UI module
        auto& registry = mobile::ui::view::ClassRegistry::shared();
        defineImageGridViews(registry);
        defineImageSelectionViews(registry);
        defineImagePreviewViews(registry);
        defineAdditionalPagesViews(registry);
        events::defineEventsViews(registry);
        albums::defineAlbumsViews(registry);
        social::defineSocialViews(registry);
    }
    navigation::mapScreen<ImageSelectionScreenController>(injector);
}

}  // namespace mobile::module::selectMedia
