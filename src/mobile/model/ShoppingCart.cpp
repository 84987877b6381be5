/*
 * Builds, holds and drops cart items and answers questions about them by filtering the one list on
 * demand. New and restored items both go through makeCartItem, which connects their signals to the
 * cart; from then on a quantity change comes back into updateTieredTotals and a cost change into
 * onItemCostChanged. Removal drops those connections before the totals are worked out again. While
 * a TotalsHold exists, updates only leave a flag, and the last hold to go acts on it. The photo
 * methods write to the items' image objects directly, whereas saving or removing an item after it
 * lost photos is only requested by event.
 */
#include "mobile/model/ShoppingCart.h"

#include <algorithm>

#include "common/util/date/Date.h"
#include "mobile/model/transient/CartItemCalendar.h"
#include "mobile/model/transient/CartItemDigitalPrint.h"
#include "mobile/model/transient/CartItemFairy.h"
#include "mobile/model/transient/CartItemPhotoBook.h"
#include "mobile/model/Stock.h"
#include "mobile/model/UploadSettings.h"
#include "mobile/model/events/ShoppingCartEvent.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/util/UploadUtil.h"
#include "platform/crypto/SecureRandom.h"

namespace mobile::model {

using events::CartRequestEvent;
using events::ShoppingCartEvent;
using transient::ProductPriceBreaksLksPtr;

namespace {

// These tests decide which view an item falls into. Quantity 0 on a saved item means saved for
// later, whether or not it is disabled; above 0, the disabled flag alone separates valid from
// unavailable. No item can therefore pass two of isValid, isUnavailable and isSavedForLater.
bool isSaved(const transient::CartItem& item) { return item.savedCartItem != nullptr; }
bool isCompleted(const transient::CartItem& item) { return isSaved(item) && item.getQuantity() > 0; }
bool isValid(const transient::CartItem& item) { return isCompleted(item) && !item.disabled; }
bool isUnavailable(const transient::CartItem& item) { return isCompleted(item) && item.disabled; }
bool isSavedForLater(const transient::CartItem& item) { return isSaved(item) && item.getQuantity() == 0; }

// Picks the item class from the main category code; a code without a class of its own gets a plain
// CartItem.
transient::CartItemPtr makeOfFamily(const std::string& code, model::transient::ObjectTranslatorPtr translator, std::string uniqueId,
                         std::string versionCreated, double creationDate) {
    // The type cannot be deduced from an argument, hence the explicit operator() calls below. The
    // arguments are moved from, which is sound because exactly one of the returns runs.
    auto make = [&]<class T>() -> transient::CartItemPtr {
        return std::make_shared<T>(std::move(translator), std::move(uniqueId), std::move(versionCreated),
                                   creationDate);
    };
    if (code == domain::Maincat::CODE_DIGITAL_PRINTS) return make.operator()<transient::CartItemDigitalPrint>();
    if (code == domain::Maincat::CODE_PHOTOBOOK) return make.operator()<transient::CartItemPhotoBook>();
    if (code == domain::Maincat::CODE_FAIRY) return make.operator()<transient::CartItemFairy>();
    if (code == domain::Maincat::CODE_CALENDARS) return make.operator()<transient::CartItemCalendar>();
    return make.operator()<transient::CartItem>();
}

}  // namespace

ShoppingCart::ShoppingCart(platform::Injector& injector)
    : Actor(injector),
      uploadSettings_(injector.get<UploadSettings>()),
      properties_(injector.get<service::local::ApplicationProperties>()),
      translator_(injector.get<model::transient::ObjectTranslator>()),
      stock_(injector.get<Stock>()) {}

ShoppingCart::~ShoppingCart() = default;

// Shared by adding and restoring. The signals are connected last, so whatever the item emits while
// its category and product are set does not reach the cart. For that reason both callers run
// updateTieredTotals themselves once the item is ready.
transient::CartItemPtr ShoppingCart::makeCartItem(const ProductPriceBreaksLksPtr& entry, std::string uniqueId,
                                       std::string versionCreated, double creationDate) {
    const std::string code = entry->getMaincatCode();
    auto item = makeOfFamily(code, translator_, std::move(uniqueId), std::move(versionCreated), creationDate);
    items_.push_back(item);
    // Settings may be absent, in which case tiered pricing is off for this item.
    const auto& settings = stock_->generalSettings();
    item->tieredPricingEnabled = settings && settings->tieredPricing;
    item->setMaincat(stock_->getMaincatByCode(code));
    item->addProduct(entry);
    // Keyed by the item's bare address, so the entry has to go when the item leaves the cart: a
    // later item allocated at the same address would otherwise add its connections to the old
    // ones.
    auto& connections = subscriptions_[item.get()];
    connections.emplace_back(item->getCostChanged().connect([this](transient::CartItem* changed) { onItemCostChanged(changed); }));
    connections.emplace_back(
        item->quantitiesChanged().connect([this](transient::CartItem* changed) { updateTieredTotals(changed); }));
    return item;
}

transient::CartItemPtr ShoppingCart::addCartItem(const ProductPriceBreaksLksPtr& entry) {
    auto item = makeCartItem(entry, platform::generateUuid(), properties_->softwareVersion().toString(),
                             common::util::date::Date::now().time());
    currentCartItem_ = item;
    updateTieredTotals(item.get());
    dispatch<ShoppingCartEvent>(ShoppingCartEvent::CART_ITEMS_CHANGED, item);
    return item;
}

transient::CartItemPtr ShoppingCart::restoreCartItem(const std::shared_ptr<domain::SavedCartItem>& saved,
                                          const ProductPriceBreaksLksPtr& entry) {
    auto item = makeCartItem(entry, saved->projectId, saved->frontendVersionCreated, saved->creationDate);
    // Set before the quantity, because onItemCostChanged ignores items without a saved record.
    item->savedCartItem = saved;
    // A print item's quantities live in its prints, restored from its design.
    const bool isPrint = dynamic_cast<transient::CartItemDigitalPrint*>(item.get()) != nullptr;
    // A print item is given its quantity here only when that is 0, which keeps it among the
    // saved-for-later items.
    if (!isPrint || saved->quantity == 0) item->setQuantity(saved->quantity);
    // Also when the quantity was the one an item starts with.
    updateTieredTotals(item.get());
    return item;
}

void ShoppingCart::unsubscribe(transient::CartItem* item) { subscriptions_.erase(item); }

void ShoppingCart::removeCartItem(const transient::CartItemPtr& named) {
    // Held here: the caller may name the item by the entry erased below.
    const transient::CartItemPtr item = named;
    // A null item is looked up harmlessly and then turned away together with items the cart does
    // not hold.
    const auto it = std::find(items_.begin(), items_.end(), item);
    if (!item || it == items_.end()) return;
    unsubscribe(item.get());
    items_.erase(it);
    // Called after the erase: the removed item still supplies the product ids that select whom to
    // update, but its own quantity no longer adds. With two items of 10 and 5 of one product,
    // removing the first takes the other's total from 15 to 5.
    updateTieredTotals(item.get());
    if (currentCartItem_ == item) currentCartItem_ = nullptr;
    dispatch<ShoppingCartEvent>(ShoppingCartEvent::CART_ITEMS_CHANGED, item);
}

void ShoppingCart::clear(bool keepCurrent) {
    bool removed = false;
    // Runs from the back so that erasing position i leaves the positions still to be visited
    // unchanged. The local copy of the pointer keeps the item alive until its totals update is
    // through.
    for (auto i = items_.size(); i-- > 0;) {
        auto item = items_[i];
        if (keepCurrent && item == currentCartItem_) continue;
        if (item == currentCartItem_) currentCartItem_ = nullptr;
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
        unsubscribe(item.get());
        updateTieredTotals(item.get());
        removed = true;
    }
    // The order goes even when no item was removed, and before listeners hear of the change.
    order_ = nullptr;
    if (removed) dispatch<ShoppingCartEvent>(ShoppingCartEvent::CART_ITEMS_CHANGED);
}

transient::CartItemPtr ShoppingCart::getCartItem(const std::string& uniqueId) const {
    for (const auto& item : items_)
        if (item->uniqueId() == uniqueId) return item;
    return nullptr;
}

// The conditions rely on their order. A moved-from hold has no cart and must not count down; with
// two nested holds the first to go takes the count from 2 to 1 and stops, the second reaches 0 and
// updates if anything was deferred. The count is already 0 at that point, so the update below is
// not deferred again.
ShoppingCart::TotalsHold::~TotalsHold() {
    if (!cart_ || --cart_->totalsHolds_ > 0 || !cart_->totalsDue_) return;
    cart_->totalsDue_ = false;
    cart_->updateTieredTotals(nullptr);
}

// With an item given, its product ids select which held items are affected; with null every held
// item is. A deferred call does not remember its item, which is why the last hold passes null.
void ShoppingCart::updateTieredTotals(transient::CartItem* changed) {
    if (totalsHolds_ > 0) {
        totalsDue_ = true;
        return;
    }
    if (items_.empty()) return;
    // An item's distinct product ids, ascending.
    auto idsOf = [](const transient::CartItem& item, std::vector<int32_t>& ids) {
        // Sorted because the binary search below depends on it, and without repeats so that an
        // item joins a product's group once.
        ids.clear();
        for (const auto& entry : item.getProductsLks()) ids.push_back(entry->getRemoteId());
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    };
    std::vector<int32_t> shared;
    if (changed) idsOf(*changed, shared);
    struct Group {
        std::vector<transient::CartItem*> items;
        int32_t total = 0;
    };
    std::map<int32_t, Group> groups;
    std::vector<int32_t> ids;
    for (const auto& item : items_) {
        idsOf(*item, ids);
        const bool affected = !changed || std::any_of(ids.begin(), ids.end(), [&](int32_t id) {
                                  return std::binary_search(shared.begin(), shared.end(), id);
                              });
        if (!affected) continue;
        // An item at quantity 0 still joins the group and is told the total, but adds 0 to it
        // whatever its per-product quantity reads.
        const bool counted = item->getQuantity() != 0;
        for (int32_t id : ids) {
            auto& group = groups[id];
            group.items.push_back(item.get());
            group.total += counted ? item->getQuantityByProduct(id) : 0;
        }
    }
    for (const auto& [id, group] : groups)
        for (auto* item : group.items) item->setTotalJobs(id, group.total);
}

void ShoppingCart::onItemCostChanged(transient::CartItem* item) {
    if (isSaved(*item) && !item->disabled) costChanged_.emit();
}

ShoppingCart::Items ShoppingCart::collect(bool (*member)(const transient::CartItem&)) const {
    Items out;
    for (const auto& item : items_)
        if (member(*item)) out.push_back(item);
    return out;
}

ShoppingCart::Items ShoppingCart::completedCartItems() const { return collect(isCompleted); }
ShoppingCart::Items ShoppingCart::validCartItems() const { return collect(isValid); }
ShoppingCart::Items ShoppingCart::unavailableCartItems() const { return collect(isUnavailable); }
ShoppingCart::Items ShoppingCart::savedForLaterCartItems() const { return collect(isSavedForLater); }

// No item is counted twice, since valid needs a quantity above 0 and saved for later needs exactly
// 0. A disabled item counts only in the latter case.
uint32_t ShoppingCart::cartItemsNum() const {
    return static_cast<uint32_t>(std::count_if(items_.begin(), items_.end(), [](const transient::CartItemPtr& item) {
        return isValid(*item) || isSavedForLater(*item);
    }));
}

double ShoppingCart::total() const {
    double sum = 0;
    for (const auto& item : validCartItems()) sum += item->getCost();
    return sum;
}

ShoppingCart::PriceSnapshot ShoppingCart::getTotalPricesPerCartItem() const {
    PriceSnapshot out;
    for (const auto& item : validCartItems()) out.push_back({item->uniqueId(), item->getCost()});
    return out;
}

// Looks through all held items, not just the valid ones, so an item disabled since the snapshot is
// still compared. An item that has left the cart is not noticed. Costs are compared exactly: any
// difference counts, however small.
bool ShoppingCart::isPriceChanged(const PriceSnapshot& snapshot) const {
    for (const auto& item : items_) {
        const auto it = std::find_if(snapshot.begin(), snapshot.end(),
                                     [&](const PriceRecord& r) { return r.uniqueId == item->uniqueId(); });
        if (it != snapshot.end() && it->cost != item->getCost()) return true;
    }
    return false;
}

std::vector<int32_t> ShoppingCart::getUsedProductsIds() const {
    std::vector<int32_t> out;
    for (const auto& item : validCartItems()) {
        const auto ids = item->getUsedProductsIds();
        out.insert(out.end(), ids.begin(), ids.end());
    }
    return out;
}

// Entries are compared by object, so two separate entry objects for one product would both be
// listed.
std::vector<ProductPriceBreaksLksPtr> ShoppingCart::getProducts() const {
    std::vector<ProductPriceBreaksLksPtr> out;
    auto add = [&](const Items& items) {
        for (const auto& item : items)
            for (const auto& entry : item->getProductsLks())
                if (std::find(out.begin(), out.end(), entry) == out.end()) out.push_back(entry);
    };
    add(validCartItems());
    add(savedForLaterCartItems());
    return out;
}

// Repeats are recognised by remote id here, not by object, and unsaved or disabled items
// contribute too.
std::vector<int32_t> ShoppingCart::getUsedPaperTypeRemoteIds() const {
    std::vector<int32_t> out;
    for (const auto& item : items_)
        for (const auto& link : item->getPaperTypeLks()) {
            const int32_t id = link->paperType->getRemoteId();
            if (std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
        }
    return out;
}

// Goes by all the project's images, including those not placed in the design.
ShoppingCart::Items ShoppingCart::getItemsUsingSource(const std::string& mediaSource) const {
    Items out;
    for (const auto& item : items_)
        if (std::any_of(item->projectImages.begin(), item->projectImages.end(),
                        [&](const domain::AlbumImagePtr& image) { return image->mediaSource == mediaSource; }))
            out.push_back(item);
    return out;
}

std::vector<transient::ImageUploadPtr> ShoppingCart::getImagesToUploadVector(bool ignorePreviouslyUploaded) const {
    std::vector<transient::ImageUploadPtr> uploads;
    for (const auto& item : validCartItems())
        for (const auto& image : item->getUsedImagesBySource(domain::AlbumImage::SOURCE_DEVICE)) {
            // A remote id above 0 marks a photo as uploaded. repointUploadedImages sets it back to
            // 0, which makes the photo eligible here again.
            if (ignorePreviouslyUploaded && image->getRemoteId() > 0) continue;
            auto upload =
                std::make_shared<transient::ImageUpload>(image, *uploadSettings_->maximumDimensionsForServer());
            mobile::util::UploadUtil::addUploadPreventingDuplicate(upload, uploads, true);
        }
    return uploads;
}

// Rewrites the upload record of matching photos in every held item. An albumRemoteId of 0 matches
// any album and null remoteIds match any photo. A positive newAlbumRemoteId moves the photo and
// keeps its remote id; otherwise the photo becomes not uploaded. The local album id changes only
// for a positive newAlbumId.
void ShoppingCart::repointUploadedImages(double albumRemoteId, double newAlbumRemoteId, int32_t newAlbumId,
                                         const std::vector<int32_t>* remoteIds) {
    for (const auto& item : items_)
        for (const auto& image : item->projectImages) {
            if (image->isRemoteImage() || image->getRemoteId() <= 0) continue;
            if (albumRemoteId != 0 && image->albumRemoteId != albumRemoteId) continue;
            if (remoteIds && std::find(remoteIds->begin(), remoteIds->end(), image->getRemoteId()) == remoteIds->end())
                continue;
            if (newAlbumRemoteId > 0) {
                image->albumRemoteId = newAlbumRemoteId;
            } else {
                image->setRemoteId(0);
                image->albumRemoteId = 0;
            }
            if (newAlbumId > 0) image->albumId = newAlbumId;
        }
}

void ShoppingCart::resetUploadedImagesWithRemoteIds(const std::vector<int32_t>& remoteIds) {
    if (!remoteIds.empty()) repointUploadedImages(0, 0, -1, &remoteIds);
}

void ShoppingCart::resetImagesUploadedToAlbum(double albumRemoteId) {
    // The guard matters: an id of 0 would match any album and reset every uploaded photo.
    if (albumRemoteId > 0) repointUploadedImages(albumRemoteId, 0, -1, nullptr);
}

void ShoppingCart::updateImagesUploadedToAlbum(double albumRemoteId, double newAlbumRemoteId, int32_t newAlbumId) {
    // Without a positive new album id the call would reset the photos instead of moving them.
    if (albumRemoteId > 0 && newAlbumRemoteId > 0)
        repointUploadedImages(albumRemoteId, newAlbumRemoteId, newAlbumId, nullptr);
}

void ShoppingCart::removeMissingImages(const std::vector<int32_t>& remoteIds) {
    // Backwards, since the cart module may remove an item while we walk.
    for (auto i = items_.size(); i-- > 0;) {
        // Listeners may remove several items at once. If five items shrink to three while i is 4,
        // position 3 no longer exists and is skipped, and the walk goes on at 2.
        if (i >= items_.size()) continue;
        auto item = items_[i];
        if (!item->removeMissingImages(remoteIds)) continue;
        // Decided by the images the design uses, so an item whose remaining project images are all
        // unused is put up for removal.
        const bool nothingLeft = item->getUsedImages().length() == 0;
        dispatch<CartRequestEvent>(
            nothingLeft ? CartRequestEvent::CART_ITEM_REMOVAL_REQUEST : CartRequestEvent::CART_ITEM_SAVE_REQUESTED, item);
    }
}

void ShoppingCart::resetNeedUserReview() {
    for (const auto& item : items_) item->needUserReview = false;
}

}  // namespace mobile::model
