#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace mobile::controller::localisation {

// Locale key to text. A pair whose value is not a text is kept with no text:
// a lookup that meets it finds nothing (and does not fall back).
using LocaleDictionary = std::unordered_map<std::string, std::optional<std::string>>;
using LocaleDictionaryPtr = std::shared_ptr<const LocaleDictionary>;

}  // namespace mobile::controller::localisation
