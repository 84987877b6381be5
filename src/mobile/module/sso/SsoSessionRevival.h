#pragma once

#include <memory>

#include "mobile/service/remote/SingleSignOnService.h"
#include "mobile/service/remote/SocialSessionRevival.h"

namespace platform {
class Injector;
class EventDispatcher;
}  // namespace platform

namespace mobile::module::sso {

using service::remote::SingleSignOnService;
using service::remote::SocialService;

// The session restorer's single sign-on: for a customer who is a single
// sign-on candidate and a Facebook service that is there, revives that
// service, then restores the session with its token; a failed revival
// answers "accountSessionRestorationResponse" with the fault INVALID_USER.
class SsoSessionRevival : public service::remote::SocialSessionRevival {
public:
    explicit SsoSessionRevival(platform::Injector& injector);
    bool reviveAndRestore() override;

private:
    std::shared_ptr<platform::EventDispatcher> bus_;
    std::shared_ptr<SingleSignOnService> sso_;
    std::shared_ptr<SocialService> facebook_;
};

}  // namespace mobile::module::sso
