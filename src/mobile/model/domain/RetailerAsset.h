#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "mobile/model/domain/DomainObject.h"

namespace mobile::model::domain {

// One named picture of the retailer ("LOGO_SPLASH", "HOME_SLIDESHOW_..."),
// for one language or, with language 0, for every language.
class RetailerAsset : public DomainObject {
public:
    int32_t languageId = -1;
    std::string name;
    // None or empty when there is no address.
    std::optional<std::string> remoteUrl;

    BRISOLA_RECORD_TABLE(RetailerAsset)
};

}  // namespace mobile::model::domain
