/*
 * Ties the cart's events to the commands that handle them and makes the cart's screens available
 * through the injector. execute() runs the whole setup: it maps the shared restore state, then the
 * cart requests, the screens, the photo check and the stock changes. Some events lead to more than
 * one command, and some commands are reached from several events, so a change to one line can
 * affect another path. The application mode decides whether photo uploads are also queued after
 * restores and removals.
 */
#include "mobile/module/cart/DoCartMappingCommand.h"

#include "mobile/controller/startup/RegisteredStep.h"
#include "mobile/model/events/ShoppingCartEvent.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/model/events/CheckImagesEvent.h"
#include "mobile/module/cart/CartItemCommands.h"
#include "mobile/module/cart/CheckImagesUploadedExistCommand.h"
#include "mobile/module/cart/LoadCartItemIfAvailableCommand.h"
#include "mobile/module/cart/UpdateCartAfterDataUpdateCommand.h"
#include "mobile/module/cart/ValidateCartItemsCommand.h"
#include "mobile/module/cart/view/CartControllerImpl.h"
#include "mobile/module/cart/view/ItemConflictController.h"
#include "mobile/module/navigation/NavRegistry.h"
#include "mobile/module/ui/DoUIMappingCommand.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/ApplicationValues.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::module::cart {

void mapCartScreens(platform::Injector& injector) {
    // The view classes go into a registry shared by the whole process, so they are defined on the
    // first call only. The two mappings below belong to the given injector and are made on every
    // call.
    static bool defined = false;
    if (!defined) {
        defined = true;
        ui::defineModuleViews();  // the rows build on the UI module's item views
        auto& registry = mobile::ui::view::ClassRegistry::shared();
        defineCartViews(registry);
        defineConflictViews(registry);
    }
    navigation::mapScreen<CartControllerImpl>(injector, "CartController");
    injector.mapClass<controller::navDef::ItemConflictController, ItemConflictControllerImpl>();
}

using model::events::CartRequestEvent;
using model::events::StockEvent;
using service::local::LocalPersistenceEvent;

void DoCartMappingCommand::execute() {
    auto& c = commandMap();
    // Read once, while the mappings are made; a later change of mode would not add or remove the
    // standard-mode mappings.
    const bool standard = injector().get<service::local::ApplicationProperties>()->mode() ==
                          service::local::ApplicationValues::MODE_STANDARD;
    // One shared instance, because each restore command fetches it to see whether another restore
    // is under way. With an instance per command, two restores could run side by side.
    injector().mapSingleton<CartRestoreRuns>();
    c.mapEvent<SaveCartItemCommand, CartRequestEvent>(CartRequestEvent::CART_ITEM_SAVE_REQUESTED);
    c.mapEvent<RemoveJobCommand, CartRequestEvent>(CartRequestEvent::CART_ITEM_REMOVAL_REQUEST);
    c.mapEvent<LoadCartItemIfAvailableCommand, CartRequestEvent>(CartRequestEvent::LOAD_SAVED_CART_ITEMS_REQUEST);
    // The second way into the same restore, besides the explicit request above. Both can fire
    // close together, which the shared CartRestoreRuns absorbs.
    controller::startup::registerStep<LoadCartItemIfAvailableCommand, LocalPersistenceEvent>(
        injector(), controller::startup::LOAD_CART_ITEM_STEP);
    c.mapEvent<QueueCartUploadsCommand, CartRequestEvent>(CartRequestEvent::QUEUE_CART_UPLOADS_REQUEST);
    c.mapEvent<UpdateCartItemCommand, CartRequestEvent>(CartRequestEvent::UPDATE_SAVED_CART_ITEM_REQUEST);
    c.mapEvent<ResetShoppingCartCommand, CartRequestEvent>(CartRequestEvent::CART_FULL_RESET_REQUEST);
    c.mapEvent<ResetShoppingCartCommand, CartRequestEvent>(CartRequestEvent::CART_PERSISTED_ONLY_RESET_REQUEST);
    c.mapEvent<ValidateCartItemsCommand, CartRequestEvent>(CartRequestEvent::VALIDATE_LOADED_CART_ITEMS_REQUEST);
    if (standard) {
        // The restore command sends this event at the end of each run, even when there was no
        // customer or nothing stored, so the queueing command has to cope with an empty cart.
        c.mapEvent<QueueCartUploadsCommand, LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_CART_ITEMS_RETRIEVED);
        // The same request is mapped to RemoveJobCommand above, so in standard mode one removal
        // triggers both commands.
        c.mapEvent<QueueCartUploadsCommand, CartRequestEvent>(CartRequestEvent::CART_ITEM_REMOVAL_REQUEST);
    }
    mapCartScreens(injector());
    c.mapEvent<CheckImagesUploadedExistCommand, model::events::CheckImagesEvent>(
        model::events::CheckImagesEvent::CHECK_IMAGE_UPLOADED_EXIST);
    // Each of these stock events leads to the same cart update. A further kind of stock change
    // that cart items depend on has to be added to this list to reach them.
    for (const char* type : {StockEvent::STOCK_GENERAL_SETTINGS_UPDATED, StockEvent::STOCK_MAINCATS_UPDATED,
                             StockEvent::STOCK_PRODUCTS_UPDATED, StockEvent::STOCK_PAPER_TYPES_UPDATED,
                             StockEvent::STOCK_PRODUCTS_PRICES_UPDATED, StockEvent::STOCK_UPDATE_FINISHED})
        c.mapEvent<UpdateCartAfterDataUpdateCommand, StockEvent>(type);
}

}  // namespace mobile::module::cart
