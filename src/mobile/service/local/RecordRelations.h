#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "platform/orm/Record.h"

namespace mobile::service::local {

// What the local database needs to know of the record graph beyond columns:
// which records are groups owning children of one class, and which records a
// product brings with it. The domain model supplies the real rules; the
// default knows of no groups and no satellites.
class RecordRelations {
public:
    // How a group finds its children: rows of `table` whose `column` equals `value`.
    struct ChildLink {
        const platform::orm::TableInfo* table = nullptr;
        std::string column;
        platform::Value value;
    };

    virtual ~RecordRelations() = default;
    // The children of a group; none when the record is not a group.
    virtual std::optional<std::vector<platform::orm::RecordPtr>> children(const platform::orm::Record&) const {
        return std::nullopt;
    }
    virtual bool hasChildren(const platform::orm::Record& r) const {
        auto c = children(r);
        return c && !c->empty();
    }
    virtual std::optional<ChildLink> childLink(const platform::orm::Record&) const { return std::nullopt; }
    virtual void setChildren(platform::orm::Record&, std::vector<platform::orm::RecordPtr>) const {}
    // The child class of a group class (emptied with it), or none.
    virtual const platform::orm::TableInfo* childTable(const platform::orm::TableInfo&) const { return nullptr; }
    // What is inserted with a product, in order: its printable object, each
    // view followed by its holders, each add-on object followed by a new link
    // record. The store inserts those not yet stored.
    virtual std::vector<platform::orm::RecordPtr> productSatellites(const platform::orm::Record&) const { return {}; }
};

}  // namespace mobile::service::local
