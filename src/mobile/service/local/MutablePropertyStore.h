#pragma once

#include <functional>
#include <optional>
#include <string>

namespace mobile::service::local {

// Small named values by entity and attribute, kept in memory and in the
// local database (`MutableProperty` rows). Reads are immediate.
class MutablePropertyStore {
public:
    virtual ~MutablePropertyStore() = default;
    // Reads every stored value, then calls onComplete (may be empty).
    virtual void load(std::function<void()> onComplete) = 0;
    virtual std::optional<std::string> getProperty(const std::string& entityName, const std::string& attribute,
                                                   std::optional<std::string> defaultValue = std::nullopt) const = 0;
    // False when the entry already held an equal value (nothing is written).
    virtual bool setProperty(const std::string& entityName, const std::string& attribute,
                             const std::string& value) = 0;
};

}  // namespace mobile::service::local
