#pragma once

#include <cstdint>
#include <string>

#include "mobile/model/domain/PaperType.h"
#include "mobile/model/transient/CartItem.h"
#include "mobile/model/transient/PaperTypeEntries.h"
#include "mobile/model/transient/ProductPriceBreaksLks.h"

namespace mobile::module::kiosk {

// Whether another store can make a cart item as it is: every product of the
// item (from the last) must be in the store's catalogue under the item's
// main category, and the item's chosen paper type for it must be one the
// store offers for that product (same paper-type product id); a product
// without a chosen paper type passes only when the store offers none for
// it. `lookup(remoteId, maincatCode)` answers the store's priced entry or
// none.
template <class Lookup>
bool isAvailableAtStore(const model::transient::CartItem& item, const std::string& maincatCode, const Lookup& lookup) {
    const auto ids = item.getUsedProductsIds();
    for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
        const model::transient::ProductPriceBreaksLksPtr entry = lookup(*id, maincatCode);
        if (!entry) return false;
        const auto chosen = item.getPaperTypeSelected(*id);
        const bool offersAny = entry->paperType && !entry->paperType->empty();
        if (!chosen) {
            if (offersAny) return false;
            continue;
        }
        bool offered = false;
        if (entry->paperType)
            for (const auto& paper : *entry->paperType)
                if (paper && paper->getProductRemoteId() == chosen->paperTypeProductRemoteId) {
                    offered = true;
                    break;
                }
        if (!offered) return false;
    }
    return true;
}

}  // namespace mobile::module::kiosk
