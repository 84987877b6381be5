#pragma once

#include <string>

#include "mobile/service/remote/RequestToken.h"

namespace mobile::service::remote {

// The calls that need no retailer. Every outcome is one
// events::GenericServiceEvent on the bus carrying the whole Response:
// getRetailers "getRetailersResponse"/"getRetailersFailure", validateCode
// "validateRetailerResponse"/"validateRetailerFailure", getLanguages and
// getTranslations "genericGetLanguages…"/"genericGetLocalization…", and
// getSkins(userGroup) "getSkinsResponse" with a versioned record (`data`: the
// SkinVO rows, `version.version`) or "getSkinsFailure".
class GenericService {
public:
    virtual ~GenericService() = default;
    virtual RequestTokenPtr getRetailers() = 0;
    virtual RequestTokenPtr validateCode(const std::string& code) = 0;
    virtual RequestTokenPtr getLanguages() = 0;
    virtual RequestTokenPtr getTranslations(int languageId) = 0;
    virtual RequestTokenPtr getSkins(int userGroup) = 0;
};

}  // namespace mobile::service::remote
