/*
 * Stores a block's properties in a vector searched from the front, which keeps the order of first
 * declaration. Names stay unique because set overwrites a match and appends only when there is
 * none; merge relies on that.
 */
#include "mobile/ui/parsing/DialectTable.h"

namespace mobile::ui::parsing {

void DialectBlock::set(const std::string& name, std::string value) {
    if (std::string* existing = findForUpdate(name)) {
        *existing = std::move(value);
        return;
    }
    properties_.emplace_back(name, std::move(value));
}

const std::string* DialectBlock::find(const std::string& name) const {
    for (const auto& [key, value] : properties_)
        if (key == name) return &value;
    return nullptr;
}

// The pointer may dangle once set appends another property, since the vector can then move its
// elements.
std::string* DialectBlock::findForUpdate(const std::string& name) {
    for (auto& [key, value] : properties_)
        if (key == name) return &value;
    return nullptr;
}

void DialectBlock::merge(const DialectBlock& other) {
    for (const auto& [name, value] : other.properties_) set(name, value);
}

}  // namespace mobile::ui::parsing
