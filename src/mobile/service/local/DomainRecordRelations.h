#pragma once

#include <vector>

#include "mobile/service/local/RecordRelations.h"
#include "platform/orm/Table.h"

namespace mobile::service::local {

// The domain model's groups (DomainObjectGroup) and product satellites.
class DomainRecordRelations : public RecordRelations {
public:
    std::optional<std::vector<platform::orm::RecordPtr>> children(const platform::orm::Record& r) const override;
    bool hasChildren(const platform::orm::Record& r) const override;
    std::optional<ChildLink> childLink(const platform::orm::Record& r) const override;
    void setChildren(platform::orm::Record& r, std::vector<platform::orm::RecordPtr> children) const override;
    const platform::orm::TableInfo* childTable(const platform::orm::TableInfo& table) const override;
    std::vector<platform::orm::RecordPtr> productSatellites(const platform::orm::Record& r) const override;
};

// The stock queue's rule: an invalidated price break is not inserted.
bool isInvalidPriceBreak(const platform::orm::Record& r);

}  // namespace mobile::service::local
