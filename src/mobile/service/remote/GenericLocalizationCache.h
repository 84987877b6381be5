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
    // The language whose texts were asked for last (fetched or taken from
    // the cache); none before the first ask. A text that arrives for another
    // language was asked for before it and is kept, not applied.
    virtual void setAskedLanguage(int32_t languageId) = 0;
    virtual std::optional<int32_t> askedLanguage() const = 0;
};

class GenericLocalizationCacheImpl final : public GenericLocalizationCache {
public:
    std::optional<std::string> getTranslation(int32_t languageId) const override;
    void cacheTranslation(std::string text, int32_t languageId) override;
    void clear() override { translations_.clear(); }
    void setAskedLanguage(int32_t languageId) override { asked_ = languageId; }
    std::optional<int32_t> askedLanguage() const override { return asked_; }

private:
    std::optional<int32_t> asked_;
    // Keyed by the language id's decimal text, as the languages name it.
    std::map<std::string, std::string> translations_;
};

}  // namespace mobile::service::remote
