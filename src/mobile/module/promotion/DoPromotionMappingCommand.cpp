/*
 * Wires the promotion module together: events to commands, views to the class registry, and the
 * controller and collaborators to the injector. Events sharing a command are told apart inside it
 * by their type. Stock and Account get default bindings only where the application has supplied
 * none.
 */
#include "mobile/module/promotion/PromotionCollaborators.h"
#include "mobile/module/promotion/PromotionCommands.h"
#include "mobile/module/promotion/PromotionsEditorController.h"
#include "platform/framework/CommandMap.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "platform/framework/Injector.h"

namespace mobile::module::promotion {

void DoPromotionMappingCommand::execute() {
    auto& map = commandMap();
    // ApplyPromotionCommand branches on the event type, so pricing products and pricing an order
    // are mapped separately to it.
    map.mapEvent<ApplyPromotionCommand, PromotionEvent>(PromotionEvent::APPLY_PROMOTION);
    map.mapEvent<ApplyPromotionCommand, PromotionEvent>(PromotionEvent::APPLY_PROMOTION_TO_ORDER);
    map.mapEvent<ValidateLimitedAutoPromoCommand, PromotionEvent>(PromotionEvent::VALIDATE_LIMITED_AUTOMATIC_PROMOTION);
    map.mapEvent<ValidatePromotionCommand, PromotionEvent>(PromotionEvent::VALIDATE_PROMOTION_TO_SERVER);
    map.mapEvent<ValidatePromotionCommand, PromotionEvent>(PromotionEvent::VALIDATE_PROMOTION_CODE);
    map.mapEvent<AddManualPromotionCommand, PromotionEvent>(PromotionEvent::ADD_MANUAL_PROMOTION);
    map.mapEvent<RemoveManualPromotionCommand, PromotionEvent>(PromotionEvent::REMOVE_MANUAL_PROMOTION);
    definePromotionViews(mobile::ui::view::ClassRegistry::shared());
    // Mapped as a class, not a singleton, so the listeners and dialogue state belong to one
    // controller instance.
    injector().mapClass<PromotionsEditorController>();
    // The promotions and the session come from the application's own stock and account.
    if (!injector().hasMapping<Stock>()) injector().mapSingletonOf<Stock, ModelStockPromotions>();
    if (!injector().hasMapping<Account>()) injector().mapSingletonOf<Account, ModelAccount>();
}

}  // namespace mobile::module::promotion
