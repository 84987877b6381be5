#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "mobile/model/transient/CartItem.h"
#include "mobile/model/transient/CatalogueValues.h"
#include "mobile/model/transient/ImageUpload.h"
#include "mobile/model/transient/Order.h"
#include "platform/core/Signal.h"
#include "platform/framework/Actor.h"

namespace mobile::service::local {
class ApplicationProperties;
}

namespace mobile::model {

class Stock;
class UploadSettings;

// Everything the customer makes or has in the cart during this run; the only
// maker of cart items (an injected singleton on the shared bus).
//   auto item = cart.addCartItem(entry);        // a new design, now current
//   cart.restoreCartItem(saved, entry);          // the restore flow
//   auto hold = cart.holdTieredTotals();         // many changes, one update
// Rules a caller relies on:
// - Items are held in the order made; every view (completed, valid,
//   unavailable, saved for later) is derived from that one list on each call
//   and keeps its order. A never-saved item is in no view.
// - Every held item knows, per product, the cart-wide quantity of that
//   product (tiered pricing), updated synchronously whenever an item is
//   added, removed or changes its quantities. Items with quantity 0 add
//   nothing; disabled ones still count.
// - A hold (holdTieredTotals) gathers those updates within one synchronous
//   stretch of changes: they are made once, over the whole cart, when the
//   last hold goes, with the same results for the items held as one by one
//   (an item removed meanwhile keeps the totals it had).
// - addCartItem makes the item current before "cartItemsChanged";
//   removeCartItem clears the current item before it. Restoring changes
//   neither and dispatches nothing.
// - costChanged fires when a saved, enabled item's cost changes.
// - Absent or foreign items are ignored; nothing here throws.
class ShoppingCart : public platform::Actor {
public:
    using Items = std::vector<transient::CartItemPtr>;
    using SelectedProduct =
        std::variant<std::monostate, transient::ProductPriceBreaksLksPtr, std::shared_ptr<transient::ProductAdditionalObjLks>>;
    struct PriceRecord {
        std::string uniqueId;
        double cost;
    };
    using PriceSnapshot = std::vector<PriceRecord>;

    explicit ShoppingCart(platform::Injector& injector);
    ~ShoppingCart() override;

    transient::CartItemPtr addCartItem(const transient::ProductPriceBreaksLksPtr& entry);
    transient::CartItemPtr restoreCartItem(const std::shared_ptr<domain::SavedCartItem>& saved,
                                const transient::ProductPriceBreaksLksPtr& entry);
    void removeCartItem(const transient::CartItemPtr& item);
    // Removes every item (all but the current one when keepCurrent) and the
    // order; "cartItemsChanged" without an item when anything was removed.
    void clear(bool keepCurrent = false);
    transient::CartItemPtr getCartItem(const std::string& uniqueId) const;

    // Defers the tiered totals' updates until it goes (see above). Holds
    // nest; the cart must outlive them.
    class TotalsHold {
    public:
        explicit TotalsHold(ShoppingCart& cart) : cart_(&cart) { ++cart.totalsHolds_; }
        TotalsHold(TotalsHold&& other) noexcept : cart_(std::exchange(other.cart_, nullptr)) {}
        TotalsHold(const TotalsHold&) = delete;
        TotalsHold& operator=(const TotalsHold&) = delete;
        TotalsHold& operator=(TotalsHold&&) = delete;
        ~TotalsHold();

    private:
        ShoppingCart* cart_;
    };
    [[nodiscard]] TotalsHold holdTieredTotals() { return TotalsHold(*this); }

    const Items& loadedCartItems() const { return items_; }
    Items completedCartItems() const;
    Items validCartItems() const;
    Items unavailableCartItems() const;
    Items savedForLaterCartItems() const;
    // Valid plus saved-for-later items.
    uint32_t cartItemsNum() const;
    double total() const;
    platform::Signal<>& costChanged() { return costChanged_.get(); }

    const transient::CartItemPtr& currentCartItem() const { return currentCartItem_; }
    void setCurrentCartItem(transient::CartItemPtr item) { currentCartItem_ = std::move(item); }
    virtual std::shared_ptr<transient::Order> order() const { return order_; }
    void setOrder(std::shared_ptr<transient::Order> order) { order_ = std::move(order); }
    std::shared_ptr<domain::Maincat> selectedMaincat;
    SelectedProduct selectedProduct;
    std::string paypalCheckoutToken;

    // The valid items' costs, and whether any item recorded there costs
    // something else now (items not recorded are ignored).
    PriceSnapshot getTotalPricesPerCartItem() const;
    bool isPriceChanged(const PriceSnapshot& snapshot) const;
    // The valid items' used product ids, in item order, repeats kept.
    std::vector<int32_t> getUsedProductsIds() const;
    // Distinct entries of the valid, then the saved-for-later items.
    std::vector<transient::ProductPriceBreaksLksPtr> getProducts() const;
    // Distinct paper types chosen in any held item, first seen first.
    std::vector<int32_t> getUsedPaperTypeRemoteIds() const;
    Items getItemsUsingSource(const std::string& mediaSource) const;

    // The device photos of the valid items, each photo object once; photos
    // already uploaded are left out when ignorePreviouslyUploaded.
    std::vector<transient::ImageUploadPtr> getImagesToUploadVector(bool ignorePreviouslyUploaded) const;
    void resetUploadedImagesWithRemoteIds(const std::vector<int32_t>& remoteIds);
    void resetImagesUploadedToAlbum(double albumRemoteId);
    void updateImagesUploadedToAlbum(double albumRemoteId, double newAlbumRemoteId, int32_t newAlbumId);
    // Items that lost photos are to be saved, or removed when none is left.
    void removeMissingImages(const std::vector<int32_t>& remoteIds);
    void resetNeedUserReview();

private:
    transient::CartItemPtr makeCartItem(const transient::ProductPriceBreaksLksPtr& entry, std::string uniqueId,
                             std::string versionCreated, double creationDate);
    void unsubscribe(transient::CartItem* item);
    void updateTieredTotals(transient::CartItem* changed);
    void onItemCostChanged(transient::CartItem* item);
    void repointUploadedImages(double albumRemoteId, double newAlbumRemoteId, int32_t newAlbumId,
                               const std::vector<int32_t>* remoteIds);
    Items collect(bool (*member)(const transient::CartItem&)) const;

    std::shared_ptr<UploadSettings> uploadSettings_;
    std::shared_ptr<service::local::ApplicationProperties> properties_;
    model::transient::ObjectTranslatorPtr translator_;
    std::shared_ptr<Stock> stock_;
    Items items_;
    std::map<transient::CartItem*, std::vector<platform::ScopedConnection>> subscriptions_;
    transient::CartItemPtr currentCartItem_;
    std::shared_ptr<transient::Order> order_;
    platform::LazySignal<> costChanged_;
    int totalsHolds_ = 0;
    bool totalsDue_ = false;
};

}  // namespace mobile::model
