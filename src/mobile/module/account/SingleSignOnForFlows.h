#pragma once

#include <memory>

#include "mobile/controller/navDef/AccountServices.h"
#include "mobile/service/remote/SingleSignOnService.h"
#include "platform/framework/Injector.h"

namespace mobile::module::account {

// Single sign-on as the login flow asks it, answered by the bound
// service::remote::SingleSignOnService (looked up at each question, so a
// composition without single sign-on answers "not possible").
class SingleSignOnForFlows : public controller::navDef::SingleSignOnService {
public:
    explicit SingleSignOnForFlows(platform::Injector& injector) : injector_(injector) {}

    bool isAutoLoginPossible(const model::domain::CustomerPtr& customer) const override {
        auto sso = service();
        if (!sso) return false;
        return customer ? sso->isAutoLoginPossible(customer) : sso->isAutoLoginPossible();
    }
    bool isGuestSessionPossible() const override {
        auto sso = service();
        return sso && sso->isGuestSessionPossible();
    }

private:
    std::shared_ptr<service::remote::SingleSignOnService> service() const {
        return injector_.tryGet<service::remote::SingleSignOnService>();
    }

    platform::Injector& injector_;
};

}  // namespace mobile::module::account
