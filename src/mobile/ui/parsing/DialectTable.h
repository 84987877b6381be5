#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace mobile::ui::parsing {

// The properties of one style-dialect block, in the order first declared;
// declaring a property again replaces its value in place.
class DialectBlock {
public:
    using Property = std::pair<std::string, std::string>;

    void set(const std::string& name, std::string value);
    // The value, or null when the block has no such property.
    const std::string* find(const std::string& name) const;
    std::string* findForUpdate(const std::string& name);
    // Adds every property of `other`, its values winning.
    void merge(const DialectBlock& other);

    const std::vector<Property>& properties() const { return properties_; }
    bool empty() const { return properties_.empty(); }
    bool operator==(const DialectBlock& other) const = default;

private:
    std::vector<Property> properties_;
};

// The blocks of the style dialect by name ("Retailer", "Button:pressed").
using DialectTable = std::map<std::string, DialectBlock>;

}  // namespace mobile::ui::parsing
