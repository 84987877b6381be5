/*
 * Searches a paper type's product links, hands those links out as generic child records, and
 * describes how both classes map to named columns. The lookups read the same list that setLinks
 * and setChildren replace, so a paper type whose links have not been attached yet matches no
 * product.
 */
#include "mobile/model/domain/PaperType.h"

#include "mobile/model/domain/RecordColumns.h"

namespace mobile::model::domain {

using platform::orm::Table;

bool PaperType::hasProductId(int32_t productId) const {
    // A plain scan that dereferences each entry, so the list must hold no null links.
    for (const auto& link : links_)
        if (link->productRemoteId == productId) return true;
    return false;
}

std::string PaperType::getAliasNo(int32_t productId) const {
    // With links (7, "A") and (7, "B"), product 7 gives "A". An empty result may also come from a
    // link whose alias is empty; hasProductId tells the two cases apart.
    for (const auto& link : links_)
        if (link->productRemoteId == productId) return link->aliasNo;
    return "";
}

std::vector<std::shared_ptr<DomainObject>> PaperType::getChildren() const { return asRecords(links_); }

void PaperType::setChildren(const std::vector<std::shared_ptr<DomainObject>>& children) {
    // Replaces the whole list; earlier links are dropped, not merged.
    links_ = childrenOf<PaperTypeProdLk>(children);
}

const Table<PaperType>& PaperType::table() {
    using P = PaperType;
    // Built once, on the first call, and deliberately never deleted, so the returned reference
    // stays valid even while other statics are destroyed at exit.
    static const auto& t = *new auto([] {
        Table<P> t("PaperType");
        columns::withImageInfo(t)
            .column("sequenceNo", &P::sequenceNo)
            .column("externalPaperTypeAlias", &P::externalPaperTypeAlias)
            .column("chargeBy", &P::chargeBy)
            .column("description1", &P::description1)
            .column("description2", &P::description2)
            .column("brisolaIdDescription1", &P::brisolaIdDescription1)
            .column("brisolaIdDescription2", &P::brisolaIdDescription2)
            .column("price", &P::price)
            .column("costPrice", &P::costPrice)
            .column("taxRate", &P::taxRate)
            .column("outstoreUserGroupId", &P::outstoreUserGroupId)
            .column("paperTypeProductRemoteId", &P::paperTypeProductRemoteId)
            .column("barcode", &P::barcode);
        return t;
    }());
    return t;
}

const Table<PaperTypeProdLk>& PaperTypeProdLk::table() {
    using L = PaperTypeProdLk;
    static const auto& t = *new auto(Table<L>("PaperTypeProdLk")
                              .column("paperTypeRemoteId", &L::paperTypeRemoteId)
                              .column("productRemoteId", &L::productRemoteId)
                              .column("aliasNo", &L::aliasNo)
                              .key("id", &L::id));
    return t;
}

}  // namespace mobile::model::domain
