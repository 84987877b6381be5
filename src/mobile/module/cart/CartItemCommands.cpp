/*
 * Carries out the cart's requests by keeping the stored records, the in-memory items and the photo
 * upload queue in step. Saving runs in three stages: execute builds the project XML, queueWrites
 * changes the record inside a transaction, and transactionComplete settles or reverts the item and
 * announces the result. Quantity changes, removals and resets write directly through
 * LocalPersistence. Saves and moves across the zero-quantity line request an upload run by event,
 * and QueueCartUploadsCommand then decides whether it can start or a guest session is needed
 * first.
 */
#include "mobile/module/cart/CartItemCommands.h"

#include "common/util/date/Date.h"
#include "common/util/logging/Log.h"
#include "mobile/ane/analytics/FacebookSDK.h"
#include "mobile/controller/navDef/events/OrderingFlowEvents.h"
#include "mobile/model/Account.h"
#include "mobile/model/GuestAccount.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/model/events/AccountEvent.h"
#include "mobile/model/events/ShoppingCartEvent.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/ApplicationValues.h"
#include "mobile/service/local/LocalPersistence.h"
#include "mobile/service/stock/translator/OrderValidationError.h"
#include "platform/framework/Injector.h"

namespace mobile::module::cart {

using common::util::logging::Log;
using controller::navDef::events::UploadQueueRequestEvent;
using model::domain::SavedCartItem;
using model::domain::SavedCartOptionLkItem;
using model::events::CartRequestEvent;
using service::local::ApplicationValues;
using service::local::LocalPersistence;

namespace {

constexpr const char* kCartItemCommandsTag = "CartCommands";

bool isStandard(platform::Injector& injector) {
    return injector.get<service::local::ApplicationProperties>()->mode() == ApplicationValues::MODE_STANDARD;
}

std::string currentVersion(platform::Injector& injector) {
    return injector.get<service::local::ApplicationProperties>()->softwareVersion().toString();
}

// Sends nothing without the SDK or a first product. The description joins title and text with a
// space, so "Mug" and "Large" give "Mug Large"; an empty text adds no trailing space. The currency
// is empty when the settings are not there.
void reportAddedToCart(platform::Injector& injector, const model::transient::CartItem& item) {
    auto* facebook = ane::FacebookSDK::instance();
    auto product = item.getFirstProduct();
    if (!facebook || !product) return;
    std::string description = product->getTitle();
    if (!product->getDescription().empty()) description += " " + product->getDescription();
    auto settings = injector.get<model::Stock>()->generalSettings();
    facebook->logItemAddedToCart(item.getCost(), description, std::to_string(product->getRemoteId()),
                                 settings ? settings->currencyCode : "");
}

}  // namespace

// --- saving -------------------------------------------------------------------

void SaveCartItemCommand::execute() {
    // Kept in a member because transactionComplete needs the same item after the writes.
    item_ = eventAs<CartRequestEvent>().cartItem;
    if (!item_) return;
    std::string projectXml;
    try {
        // Built before the transaction opens, so a validation error leaves both the store and the
        // item's record untouched. Only OrderValidationError is handled; another exception passes
        // to the caller.
        projectXml = item_->createProjectXML(false);
    } catch (const service::stock::translator::OrderValidationError& error) {
        Log::e("Error creating project XML, error=" + std::to_string(error.errorId()), kCartItemCommandsTag);
        dispatch<CartRequestEvent>(CartRequestEvent::CART_ITEM_SAVE_ERROR, item_);
        return;
    }
    // projectXml is a local captured by reference, so the lambda must run before execute returns.
    callWrappedInTransaction([this, &projectXml] { queueWrites(projectXml); });
}

void SaveCartItemCommand::queueWrites(const std::string& projectXml) {
    auto db = injector().get<LocalPersistence>();
    const double now = common::util::date::Date::now().time();
    // Remembered before a record is attached below, because transactionComplete must know whether
    // to drop that record or restore its old values.
    isNew_ = item_->isNewProject();
    if (!isNew_) {
        auto& saved = *item_->savedCartItem;
        // The old values are kept before being overwritten: the record is changed in memory ahead
        // of the commit, and a failed commit does not undo that by itself.
        previousQuantity_ = saved.quantity;
        previousXml_ = saved.projectXml;
        saved.projectXml = projectXml;
        saved.quantity = item_->getQuantity();
        saved.frontendVersionUpdated = currentVersion(injector());
        saved.lastUpdated = now;
        // The old option links go before the new ones are written, so a paper choice the customer
        // has dropped leaves no link behind.
        db->removeSavedCartOptionLk({saved.projectId});
    } else {
        auto customer = injector().get<model::Account>()->customer();
        // A new record takes customer id 0 when nobody is signed in and an empty category when the
        // item has none. Its last two arguments are both the creation date; the current time is
        // used only when updating.
        item_->savedCartItem = std::make_shared<SavedCartItem>(
            customer ? static_cast<int32_t>(customer->id) : 0, item_->getQuantity(), item_->uniqueId(), projectXml,
            item_->maincatCode().value_or(""), item_->frontendVersionCreated(), currentVersion(injector()),
            item_->creationDate(), item_->creationDate());
    }
    // Rebuilt from the item's current choices on each save. The same list is handed to the record
    // after a successful commit.
    links_.clear();
    for (const auto& choice : item_->getPaperTypeLks()) {
        auto link = std::make_shared<SavedCartOptionLkItem>();
        link->cartUniqueId = item_->uniqueId();
        link->optionRemoteId = choice->paperType->getRemoteId();
        link->productRemoteId = choice->productRemoteId;
        link->type = "PAPER_TYPE";
        links_.push_back(link);
    }
    db->saveDomainObject(item_->savedCartItem);
    // createRecords is skipped for an item without paper choices.
    if (!links_.empty()) db->createRecords(service::local::Records(links_.begin(), links_.end()));
}

// Runs once the outcome of the writes is known. The item counts as changed until success, so a
// failed save leaves its pending changes in place for another try.
void SaveCartItemCommand::transactionComplete(bool success) {
    if (!success) {
        Log::e("Failed to save locally", kCartItemCommandsTag);
        if (isNew_) {
            item_->savedCartItem.reset();
        } else {
            item_->savedCartItem->quantity = previousQuantity_;
            item_->savedCartItem->projectXml = previousXml_;
        }
        dispatch<CartRequestEvent>(CartRequestEvent::CART_ITEM_SAVE_ERROR, item_);
        return;
    }
    item_->selectedSVG.reset();
    // The item is settled before the events go out, so their listeners see the committed state and
    // the new option list.
    item_->commitChanges();
    item_->setChanged(false);
    item_->savedCartItem->setOptionList(links_);
    // Reported on the first save only; saving an existing project again does not count as another
    // addition.
    if (isNew_) reportAddedToCart(injector(), *item_);
    if (isStandard(injector()) && item_->getQuantity() > 0)
        dispatch<CartRequestEvent>(CartRequestEvent::QUEUE_CART_UPLOADS_REQUEST);
    dispatch<model::events::ShoppingCartEvent>(model::events::ShoppingCartEvent::CART_ITEMS_CHANGED, item_);
    dispatch<CartRequestEvent>(CartRequestEvent::CART_ITEM_SAVED, item_);
}

// --- quantities, removal and resets ---------------------------------------------

void UpdateCartItemCommand::execute() {
    auto item = eventAs<CartRequestEvent>().cartItem;
    if (!item || !item->savedCartItem) return;
    auto& saved = *item->savedCartItem;
    // Read before the record is overwritten, since the comparison below needs the old quantity.
    const int32_t before = saved.quantity;
    saved.quantity = item->getQuantity();
    injector().get<LocalPersistence>()->saveDomainObject(item->savedCartItem);
    // Only crossing the line between zero and above counts: 0 to 2 or 3 to 0 is a move, while 2 to
    // 3 is stored without an event.
    const bool moved = (before <= 0) != (saved.quantity <= 0);
    if (!moved) return;
    dispatch<model::events::ShoppingCartEvent>(model::events::ShoppingCartEvent::SAVED_CART_ITEM_MOVED, item);
    if (isStandard(injector())) dispatch<CartRequestEvent>(CartRequestEvent::QUEUE_CART_UPLOADS_REQUEST);
}

// An item never saved is handled the same way, since its unique id is used and not its record.
void RemoveJobCommand::execute() {
    auto item = eventAs<CartRequestEvent>().cartItem;
    if (!item) return;
    injector().get<LocalPersistence>()->removeCartItems({item->uniqueId()});
    injector().get<model::ShoppingCart>()->removeCartItem(item);
}

void ResetShoppingCartCommand::execute() {
    auto cart = injector().get<model::ShoppingCart>();
    auto order = cart->order();
    if (!order) return;
    // Several jobs can share one cart id, so ids are gathered once each: "a", "b", "a" gives "a",
    // "b". Empty job entries are skipped.
    std::vector<std::string> projectIds;
    for (const auto& job : order->jobs())
        if (job && std::find(projectIds.begin(), projectIds.end(), job->cartId) == projectIds.end())
            projectIds.push_back(job->cartId);
    injector().get<LocalPersistence>()->removeCartItems(projectIds);
    // Both reset requests delete records, but only the full one touches the cart in memory.
    // Without an order execute has already returned, so the cart is not cleared either.
    if (event()->type() == CartRequestEvent::CART_FULL_RESET_REQUEST) cart->clear();
}

// --- the cart's photos -------------------------------------------------------------

void QueueCartUploadsCommand::execute() {
    const bool standard = isStandard(injector());
    auto uploads = injector().get<model::ShoppingCart>()->getImagesToUploadVector(standard);
    if (uploads.empty()) return Log::i("No uploads found", kCartItemCommandsTag);
    auto account = injector().get<model::Account>();
    auto guest = injector().get<model::GuestAccount>();
    // Only the standard mode needs a session, and either a customer's or a guest's will do.
    if (!standard || account->sessionId() || guest->sessionId()) {
        dispatch<UploadQueueRequestEvent>(UploadQueueRequestEvent::UPLOAD_QUEUE_START_REQUEST,
                                          UploadQueueRequestEvent::ORDER_QUEUE, std::move(uploads));
        dispatch<UploadQueueRequestEvent>(UploadQueueRequestEvent::UPLOAD_QUEUE_RESUME_REQUEST,
                                          UploadQueueRequestEvent::ORDER_QUEUE);
        return;
    }
    // The collected uploads are not kept here; the next queue request gathers them again from the
    // cart as it is then.
    dispatch<model::events::GuestEvent>(model::events::GuestEvent::GUEST_SESSION_REQUIRED);
}

}  // namespace mobile::module::cart
