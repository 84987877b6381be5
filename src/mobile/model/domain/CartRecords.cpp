#include "mobile/model/domain/ProductPriceBreak.h"
#include "mobile/model/domain/SavedCartItem.h"

namespace mobile::model::domain {

using platform::orm::Table;

const Table<SavedCartItem>& SavedCartItem::table() {
    using S = SavedCartItem;
    static const auto& t = *new auto(Table<S>("SavedCartItem")
                              .key("id", &S::id)
                              .column("customerId", &S::customerId)
                              .column("projectId", &S::projectId)
                              .column("quantity", &S::quantity)
                              .column("frontendVersionCreated", &S::frontendVersionCreated)
                              .column("frontendVersionUpdated", &S::frontendVersionUpdated)
                              .column("maincatCode", &S::maincatCode)
                              .column("projectXml", &S::projectXml)
                              .column("creationDate", &S::creationDate)
                              .column("lastUpdated", &S::lastUpdated));
    return t;
}

const Table<SavedCartOptionLkItem>& SavedCartOptionLkItem::table() {
    using O = SavedCartOptionLkItem;
    static const auto& t = *new auto(Table<O>("SavedCartOptionLkItem")
                              .key("id", &O::id)
                              .column("cartUniqueId", &O::cartUniqueId)
                              .column("optionRemoteId", &O::optionRemoteId)
                              .column("productRemoteId", &O::productRemoteId)
                              .column("type", &O::type));
    return t;
}

const Table<ProductPriceBreak>& ProductPriceBreak::table() {
    using B = ProductPriceBreak;
    static const auto& t = *new auto(Table<B>("ProductPriceBreak")
                              .column("price", &B::price)
                              .column("qty", &B::qty)
                              .key("id", &B::id)
                              .column("productRemoteId", &B::productRemoteId)
                              .column("maincatCode", &B::maincatCode));
    return t;
}

}  // namespace mobile::model::domain
