/*
 * Stores and looks up one text per language id; both methods turn the id into decimal text, so 7
 * is written and found under "7".
 */
#include "mobile/service/remote/GenericLocalizationCache.h"

namespace mobile::service::remote {

std::optional<std::string> GenericLocalizationCacheImpl::getTranslation(int32_t languageId) const {
    const auto it = translations_.find(std::to_string(languageId));
    if (it == translations_.end()) return std::nullopt;
    return it->second;
}

void GenericLocalizationCacheImpl::cacheTranslation(std::string text, int32_t languageId) {
    translations_[std::to_string(languageId)] = std::move(text);
}

}  // namespace mobile::service::remote
