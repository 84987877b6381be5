#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace mobile::service::remote {

// The retailer-independent translations a generic build shows before a
// retailer is chosen, per language, in memory only.
class GenericLocalizationCache {
public:
    virtual ~GenericLocalizationCache() = default;
    // None when nothing is cached for the language.
    virtual std::optional<std::string> getTranslation(int32_t languageId) const = 0;
    // Replaces an earlier text of the language.
    virtual void cacheTranslation(std::string text, int32_t languageId) = 0;
    virtual void clear() = 0;
};

class GenericLocalizationCacheImpl final : public GenericLocalizationCache {
public:
    std::optional<std::string> getTranslation(int32_t languageId) const override;
    void cacheTranslation(std::string text, int32_t languageId) override;
    void clear() override { translations_.clear(); }

private:
    // Keyed by the language id's decimal text, as the languages name it.
    std::map<std::string, std::string> translations_;
};

}  // namespace mobile::service::remote
