#pragma once

#include <optional>
#include <string>

#include "ui/localization/IReadable.h"

namespace ui::localization {

// A value whose display text is a locale key; getStringValue() is then the
// default text shown when the key has no translation. (IReadable is a virtual
// base, so that a class can be both a readable value and a localisable one.)
class ILocalizable : public virtual IReadable {
public:
    virtual std::optional<std::string> getLocale() const = 0;
};

}  // namespace ui::localization
