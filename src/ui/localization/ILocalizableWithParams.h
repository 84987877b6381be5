#pragma once

#include "ui/localization/ILocalizable.h"
#include "ui/localization/LocaleParam.h"

namespace ui::localization {

// A localisable value whose key has parameters for its placeholders.
class ILocalizableWithParams : public ILocalizable {
public:
    // The parameters (empty when there are none).
    virtual LocaleParams getLocaleParams() const = 0;
};

}  // namespace ui::localization
