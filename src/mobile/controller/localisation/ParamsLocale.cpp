#include "mobile/controller/localisation/ParamsLocale.h"

#include <stdexcept>

namespace mobile::controller::localisation {

namespace {
void checkSeparator(std::string_view separator) {
    if (separator.find(ParamsLocale::prefix) != std::string_view::npos)
        throw std::invalid_argument("A locale separator must not contain \"~!\"");
}
}  // namespace

std::string ParamsLocale::localeWithSeparator(std::string_view separator) {
    checkSeparator(separator);
    return std::string(prefix) + std::string(separator);
}

std::string ParamsLocale::localeMergingLocales(std::string_view separator, const std::vector<std::string>& keys) {
    checkSeparator(separator);
    if (keys.empty()) return "";
    if (keys.size() == 1) return keys[0];
    std::string key = std::string(prefix) + std::string(separator);
    for (const auto& k : keys) key += std::string(prefix) + k;
    return key;
}

}  // namespace mobile::controller::localisation
