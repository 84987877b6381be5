#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Signal.h"
#include "ui/localization/LocaleParam.h"

namespace ui::localization {

// The text resolver as the view toolkit sees it (the application's translation
// engine implements it).
class ILocaleResolver {
public:
    virtual ~ILocaleResolver() = default;

    // Fires after the current language's texts have been replaced.
    virtual platform::Signal<>& languageChanged() = 0;

    // The text of a key with its parameters (empty: none) and a default text.
    // With no key: the default text (which may be none). Otherwise always a text.
    virtual std::optional<std::string> getLocalizedText(std::optional<std::string_view> locale,
                                                        const LocaleParams& params = {},
                                                        std::optional<std::string_view> defaultValue = std::nullopt) = 0;

    // The display text of any value: "" for nothing; an ILocalizable through
    // its key, parameters and default; an IReadable its own text; a text as a
    // key that is its own default; anything else its plain text form.
    virtual std::string localizeObject(const LocaleParam& obj) = 0;
};

}  // namespace ui::localization
