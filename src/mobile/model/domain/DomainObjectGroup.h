#pragma once

#include <memory>
#include <stdexcept>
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

// The children as the group's own class; std::logic_error for a child of
// another class.
template <class Child>
std::vector<std::shared_ptr<Child>> childrenOf(const std::vector<std::shared_ptr<DomainObject>>& children) {
    std::vector<std::shared_ptr<Child>> typed;
    for (const auto& child : children) {
        auto c = std::dynamic_pointer_cast<Child>(child);
        if (!c) throw std::logic_error("A child record of the wrong class was given to a group");
        typed.push_back(std::move(c));
    }
    return typed;
}

template <class Child>
std::vector<std::shared_ptr<DomainObject>> asRecords(const std::vector<std::shared_ptr<Child>>& children) {
    return {children.begin(), children.end()};
}

}  // namespace mobile::model::domain
