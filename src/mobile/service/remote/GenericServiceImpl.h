#pragma once

#include <optional>
#include <string>

#include "mobile/service/remote/AbstractServiceImpl.h"
#include "mobile/service/remote/GenericService.h"
#include "mobile/service/remote/ServiceProperties.h"
#include "platform/core/EventDispatcher.h"

namespace mobile::service::remote {

// The calls that need no retailer: the retailers and the retailer-code check
// (REST, with the build's supplier ids as the query variable "suppliers"
// when there are any), the generic languages and translations and the skins
// (AMF). Every outcome is one events::GenericServiceEvent carrying the
// Response; a languages reply whose root holds a non-empty <error> element
// is a failure "Error : " + its text. Stateless; never retries.
class GenericServiceImpl : public AbstractServiceImpl, public GenericService {
public:
    GenericServiceImpl(platform::EventDispatcher& bus, Connection& connection, const ServiceProperties& properties);

    RequestTokenPtr getRetailers() override;
    RequestTokenPtr validateCode(const std::string& code) override;
    RequestTokenPtr getLanguages() override;
    RequestTokenPtr getTranslations(int languageId) override;
    RequestTokenPtr getSkins(int userGroup) override;

private:
    RequestTokenPtr callRest(const std::string& route, const char* success, const char* failure);
    ResponseHandler announce(const char* type);
    void onLanguages(const Response& response);
    platform::Value suppliers() const;

    platform::EventDispatcher& bus_;
    const ServiceProperties& props_;
};

}  // namespace mobile::service::remote
