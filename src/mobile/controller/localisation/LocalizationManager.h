#pragma once

#include <optional>
#include <string_view>

namespace mobile::controller::localisation {

// Parses locale files into the translation engine's dictionaries.
class LocalizationManager {
public:
    virtual ~LocalizationManager() = default;
    // The default dictionary from this text.
    virtual void init(std::optional<std::string_view> defaultLocaleData) = 0;
    // The current dictionary from this text (tells languageChanged).
    virtual void update(std::optional<std::string_view> localizationData) = 0;
};

}  // namespace mobile::controller::localisation
