/*
 * Answers questions about record relations by testing the runtime type of a generic record.
 * Records that are a DomainObjectGroup report their children and the link to them, and a Product
 * reports its satellites. Other types get an empty answer instead of an error, so callers can pass
 * records of mixed types without checking first.
 */
#include "mobile/service/local/DomainRecordRelations.h"

#include "mobile/model/domain/DomainObjectGroup.h"
#include "mobile/model/domain/Product.h"
#include "mobile/model/domain/ProductPriceBreak.h"

namespace mobile::service::local {

namespace d = mobile::model::domain;

namespace {

const d::DomainObjectGroup* asGroup(const platform::orm::Record& r) {
    return dynamic_cast<const d::DomainObjectGroup*>(&r);
}

}  // namespace

// No value means that the record is not a group, while an empty vector means a group without
// children. Callers that save trees rely on the first to stop descending.
std::optional<std::vector<platform::orm::RecordPtr>> DomainRecordRelations::children(
    const platform::orm::Record& r) const {
    const auto* g = asGroup(r);
    if (!g) return std::nullopt;
    auto children = g->getChildren();
    return std::vector<platform::orm::RecordPtr>(children.begin(), children.end());
}

bool DomainRecordRelations::hasChildren(const platform::orm::Record& r) const {
    const auto* g = asGroup(r);
    return g && g->hasChildren();
}

std::optional<RecordRelations::ChildLink> DomainRecordRelations::childLink(const platform::orm::Record& r) const {
    const auto* g = asGroup(r);
    if (!g) return std::nullopt;
    return ChildLink{&g->getChildType(), g->getLinkProperty(), platform::Value(g->getLinkValue())};
}

void DomainRecordRelations::setChildren(platform::orm::Record& r, std::vector<platform::orm::RecordPtr> children) const {
    auto* g = dynamic_cast<d::DomainObjectGroup*>(&r);
    if (!g) return;
    // Null entries and records that are not domain objects are dropped here, so the group may end
    // up with fewer children than were passed.
    std::vector<std::shared_ptr<d::DomainObject>> typed;
    for (auto& c : children)
        if (auto o = std::dynamic_pointer_cast<d::DomainObject>(c)) typed.push_back(std::move(o));
    g->setChildren(typed);
}

// The child type is known to instances only, so a blank record is created to ask it. That record
// is gone on return, so the type information must not belong to it.
const platform::orm::TableInfo* DomainRecordRelations::childTable(const platform::orm::TableInfo& table) const {
    auto sample = table.create();
    const auto* g = asGroup(*sample);
    return g ? &g->getChildType() : nullptr;
}

std::vector<platform::orm::RecordPtr> DomainRecordRelations::productSatellites(const platform::orm::Record& r) const {
    const auto* p = dynamic_cast<const d::Product*>(&r);
    return p ? p->satellites() : std::vector<platform::orm::RecordPtr>{};
}

bool isInvalidPriceBreak(const platform::orm::Record& r) {
    const auto* b = dynamic_cast<const d::ProductPriceBreak*>(&r);
    return b && b->isInvalid();
}

}  // namespace mobile::service::local
