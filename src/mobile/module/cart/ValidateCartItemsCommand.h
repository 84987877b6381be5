#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mobile/model/transient/CartItem.h"
#include "platform/framework/Command.h"

namespace mobile::model {
class ShoppingCart;
class Stock;
}  // namespace mobile::model

namespace mobile::service::local {
class ApplicationProperties;
}

namespace mobile::module::cart {

class StoredProject;

// Re-checks every loaded item, last to first, on
// "validateLoadedCartItemsRequest": an item that can no longer be ordered as
// designed is disabled, one that can again is enabled. When any item changed
// its state (a never-saved item always counts) the standard mode sends
// "queueCartUploadsRequest" once. Print items ("D") follow the print rules
// (every product listed in the stored template priced, "D" known, the paper
// types resolve; an item disabled before is rebuilt from its stored design),
// every other item the product rules (a priced first product, a known main
// category, extra-page prices for a book past its minimum, the paper types,
// the cover or style, one view with one holder for "C", "G" and "Y").
//
// The three operations shared with the restore are open to it.
class ValidateCartItemsCommand : public platform::Command {
public:
    using Entry = model::transient::ProductPriceBreaksLksPtr;
    using Catalogue = std::shared_ptr<const std::vector<Entry>>;
    using PaperLinks = std::vector<std::shared_ptr<model::transient::CartItemPaperTypeLks>>;

    void execute() override;

protected:
    struct ResolvedLinks {
        PaperLinks links;
        bool consistent = true;
    };
    // The stored paper-type links of the item that still resolve in the
    // stock; consistent when every stored option link resolved.
    ResolvedLinks paperTypeLinks(const model::domain::SavedCartItem& saved, const std::string& maincatCode);
    // The entry of the first id, or none as soon as one id has no entry.
    static Entry allPrintProductsExist(const std::vector<int32_t>& ids, const Catalogue& printEntries);
    // Replaces the item's design by the stored one and rebuilds the item from
    // it; false (logged) when that fails.
    static bool rebuildDesign(model::transient::CartItem& item, const StoredProject& project,
                              const std::string& maincatCode);
    static Entry findEntry(const Catalogue& catalogue, int32_t remoteId);
    // The stock's priced print entries after the first product.
    std::vector<Entry> printProducts(const Entry& first);
    bool isStandardMode() const;
    // The families whose product must have one design view with one holder.
    static bool isViewBased(const std::string& maincatCode);

    std::shared_ptr<model::ShoppingCart> cart();
    std::shared_ptr<model::Stock> stock();

private:
    bool validate(model::transient::CartItem& item);
    bool mustDisableProduct(model::transient::CartItem& item);
    bool mustDisablePrint(model::transient::CartItem& item);
};

}  // namespace mobile::module::cart
