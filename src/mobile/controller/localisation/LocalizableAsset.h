#pragma once

#include <optional>
#include <string>
#include <utility>

#include "mobile/controller/localisation/ReadableAsset.h"
#include "ui/localization/ILocalizableWithParams.h"

namespace mobile::controller::localisation {

// A locale key with parameters and a default text: a message handed to screens.
class LocalizableAsset : public ReadableAsset, public ::ui::localization::ILocalizableWithParams {
public:
    explicit LocalizableAsset(std::optional<std::string> locale, ::ui::localization::LocaleParams params = {},
                              std::optional<std::string> defaultText = std::nullopt)
        : ReadableAsset(std::move(defaultText)), locale_(std::move(locale)), params_(std::move(params)) {}

    std::optional<std::string> getLocale() const override { return locale_; }
    ::ui::localization::LocaleParams getLocaleParams() const override { return params_; }

private:
    std::optional<std::string> locale_;
    ::ui::localization::LocaleParams params_;
};

}  // namespace mobile::controller::localisation
