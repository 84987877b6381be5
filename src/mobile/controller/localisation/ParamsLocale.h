#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mobile::controller::localisation {

// Builds the special locale keys: a join key ("~!" + separator), whose text
// is the translated parameters joined with the separator, and a merge key
// ("~!" + separator + "~!" + key1 + "~!" + key2 ...), whose text is the
// listed keys' texts joined with the separator, placeholders then filled.
class ParamsLocale {
public:
    ParamsLocale() = delete;

    static constexpr std::string_view prefix = "~!";

    // Throws std::invalid_argument when the separator holds "~!".
    static std::string localeWithSeparator(std::string_view separator);
    // No key gives "", one key that key unchanged. Throws
    // std::invalid_argument when the separator holds "~!".
    static std::string localeMergingLocales(std::string_view separator, const std::vector<std::string>& keys);
};

}  // namespace mobile::controller::localisation
