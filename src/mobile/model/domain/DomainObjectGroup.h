#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mobile/model/domain/DomainObject.h"

namespace mobile::model::domain {

// A record that owns child records of one class, linked by one column of
// the child (getLinkProperty) holding getLinkValue(). The table store
// inserts, empties and loads the children with their parent.
class DomainObjectGroup {
public:
    virtual ~DomainObjectGroup() = default;
    virtual std::vector<std::shared_ptr<DomainObject>> getChildren() const = 0;
    virtual void setChildren(const std::vector<std::shared_ptr<DomainObject>>& children) = 0;
    virtual const platform::orm::TableInfo& getChildType() const = 0;
    virtual std::string getLinkProperty() const = 0;
    virtual int32_t getLinkValue() const = 0;
    // Whether children are to be loaded for this parent.
    virtual bool hasChildren() const = 0;
};

}  // namespace mobile::model::domain
