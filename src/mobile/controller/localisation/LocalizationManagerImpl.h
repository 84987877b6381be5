#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "mobile/controller/localisation/LocaleDictionary.h"
#include "mobile/controller/localisation/LocalizationManager.h"
#include "mobile/controller/localisation/LocalizedAssetResolver.h"

namespace platform {
class Injector;
}

namespace mobile::controller::localisation {

// Locale files are JSON; every array of exactly two elements anywhere in the
// text is a pair of key and text (the per-language files are an array of
// pairs, the default file an object whose "values" member holds them). A key
// met again keeps the last text. A missing or invalid text leaves an empty
// dictionary and one logged error.
class LocalizationManagerImpl final : public LocalizationManager {
public:
    static constexpr const char* TAG = "LocalizedAssetManagerImpl";

    explicit LocalizationManagerImpl(std::shared_ptr<LocalizedAssetResolver> resolver);
    // Made by the injector with the mapped LocalizedAssetResolver.
    explicit LocalizationManagerImpl(platform::Injector& injector);

    void init(std::optional<std::string_view> defaultLocaleData) override;
    void update(std::optional<std::string_view> localizationData) override;

    static LocaleDictionaryPtr parse(std::optional<std::string_view> data);

private:
    std::shared_ptr<LocalizedAssetResolver> resolver_;
};

}  // namespace mobile::controller::localisation
