#pragma once

#include <optional>
#include <string>

#include "ui/localization/ILocalizableWithParams.h"

namespace ui::view {

// A locale key with its parameters and default text, as a text view holds it
// for setLocale. Pooled (util::memory::ObjectPool); internal to ui/view.
class LocalizedText final : public localization::ILocalizableWithParams {
public:
    LocalizedText() = default;

    std::optional<std::string> getLocale() const override { return locale_; }
    localization::LocaleParams getLocaleParams() const override { return params_; }
    std::optional<std::string> getStringValue() const override { return defaultText_; }

    void update(std::optional<std::string> locale, localization::LocaleParams params,
                std::optional<std::string> defaultText) {
        locale_ = std::move(locale);
        params_ = std::move(params);
        defaultText_ = std::move(defaultText);
    }
    void reset() { update(std::nullopt, {}, std::nullopt); }

private:
    std::optional<std::string> locale_;
    localization::LocaleParams params_;
    std::optional<std::string> defaultText_;
};

}  // namespace ui::view
