/*
 * Registers a module's views, services and screens in one straight pass, with no state of its own.
 * Class mappings give each request a new object, while the populator is a single object reachable
 * under three types. View classes go into the shared registry; everything else goes into the
 * command's injector.
 */
#include "mobile/module/product/controller/DoProductMappingCommand.h"

#include "mobile/model/transient/CartItemDigitalPrint.h"
#include "mobile/module/product/additional/AdditionalObjSelectionController.h"
#include "mobile/module/product/bestsellers/BestSellersController.h"
#include "mobile/module/product/design/DesignSelectionController.h"
#include "mobile/module/product/list/ProductListManager.h"
#include "mobile/module/product/paper/PaperTypeSelectionController.h"
#include "mobile/module/product/populator/ProductPopulator.h"
#include "mobile/module/product/prints/PrintsSelectionController.h"
#include "mobile/module/product/quantity/PriceBreaksQuantityController.h"
#include "mobile/module/product/selection/ProductSelectionController.h"
#include "mobile/module/product/view/fairy/FairyPreviewService.h"
#include "mobile/module/product/view/fairy/FairyStyleController.h"
#include "mobile/module/navigation/NavRegistry.h"
#include "mobile/module/product/view/ProductView.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "platform/framework/Injector.h"

namespace mobile::module::product::controller {

void DoProductMappingCommand::execute() {
    // A static switch: it applies to the whole CartItemDigitalPrint class and is not tied to this
    // injector.
    model::transient::CartItemDigitalPrint::setCollationEnabled(true);
    defineProductViews(mobile::ui::view::ClassRegistry::shared());
    injector().mapClass<FairyPreviewService>();
    injector().mapSingleton<ProductPopulator>();
    // Mapped by class under both its own type and its interface, so each user gets a separate
    // manager and one list's products or filter do not show up in another. BestSellersController
    // asks for the concrete type.
    injector().mapClass<ProductListManager>();
    injector().mapClass<ui::IProductListManager, ProductListManager>();
    injector().mapClass<ui::IBestSellersController, BestSellersController>();
    // Aliases, not further mappings: both interfaces must lead to the same populator, or a cancel
    // sent through one of them would reach an object that is not doing the work.
    injector().mapAlias<::mobile::controller::stock::sync::ProductPopulator, ProductPopulator>();
    injector().mapAlias<::mobile::controller::navDef::ProductPopulator, ProductPopulator>();
    navigation::mapScreen<ProductSelectionController>(injector());
    navigation::mapScreen<AdditionalObjSelectionController>(injector());
    navigation::mapScreen<DesignSelectionController>(injector());
    navigation::mapScreen<PaperTypeSelectionController>(injector());
    navigation::mapScreen<PriceBreaksQuantityController>(injector());
    // A class mapping: every form gets its own preview service.
    navigation::mapScreen<FairyStyleController>(injector());
    // A class mapping: every push makes a new editor; a retailer edition maps its own.
    navigation::mapScreen<PrintsSelectionControllerImpl>(injector(), "PrintsSelectionController");
}

}  // namespace mobile::module::product::controller
