#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "mobile/controller/localisation/LocalizedAssetResolver.h"

namespace mobile::controller::localisation {

// Lookups go to the current dictionary first, then the default one; a missing
// text falls back to the given default text, then to the key itself.
//
// Key syntax (see ParamsLocale): "~!" + separator joins the translated
// parameters; "~!" + separator + "~!" + key1 + "~!" + key2 ... joins the
// listed keys' texts and fills the placeholders of the result. Placeholders,
// replaced in one pass from the left with a running parameter position that
// starts at the first parameter: "{n}" sets the position to n - 1 and takes
// that parameter without advancing; "%n" takes the parameter at the position
// and advances. A position outside the parameters gives "". Parameters are
// turned into text by localizeObject. Never throws.
class LocalizedAssetResolverImpl final : public LocalizedAssetResolver {
public:
    platform::Signal<>& languageChanged() override { return languageChanged_; }

    std::optional<std::string> getLocalizedText(std::optional<std::string_view> locale,
                                                const ::ui::localization::LocaleParams& params = {},
                                                std::optional<std::string_view> defaultValue = std::nullopt) override;
    std::string localizeObject(const ::ui::localization::LocaleParam& obj) override;

    const LocaleDictionaryPtr& defaultLocaleDictionary() const override { return default_; }
    void setDefaultLocaleDictionary(LocaleDictionaryPtr dictionary) override { default_ = std::move(dictionary); }
    const LocaleDictionaryPtr& currentLocaleDictionary() const override { return current_; }
    void setCurrentLocaleDictionary(LocaleDictionaryPtr dictionary) override;

private:
    // Whether either dictionary holds the key (current first), and its text.
    bool find(std::string_view key, std::optional<std::string>& text) const;
    std::string fillPlaceholders(const std::string& text, const ::ui::localization::LocaleParams& params);

    LocaleDictionaryPtr default_;
    LocaleDictionaryPtr current_;
    platform::Signal<> languageChanged_;
};

}  // namespace mobile::controller::localisation
