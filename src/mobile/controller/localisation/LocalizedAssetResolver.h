#pragma once

#include "mobile/controller/localisation/LocaleDictionary.h"
#include "ui/localization/ILocaleResolver.h"

namespace mobile::controller::localisation {

// The translation engine: two dictionaries (the current language's and the
// application's default texts) and the lookups of locale keys with
// parameters. Also the text resolver of the view toolkit.
class LocalizedAssetResolver : public ::ui::localization::ILocaleResolver {
public:
    virtual const LocaleDictionaryPtr& defaultLocaleDictionary() const = 0;
    // Tells nobody.
    virtual void setDefaultLocaleDictionary(LocaleDictionaryPtr dictionary) = 0;
    virtual const LocaleDictionaryPtr& currentLocaleDictionary() const = 0;
    // Tells languageChanged, also for an empty dictionary.
    virtual void setCurrentLocaleDictionary(LocaleDictionaryPtr dictionary) = 0;
};

}  // namespace mobile::controller::localisation
