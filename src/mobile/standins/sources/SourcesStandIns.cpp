#include "mobile/standins/sources/SourcesStandIns.h"

#include "common/util/logging/Log.h"
#include "mobile/model/Account.h"
#include "mobile/module/social/SocialAccounts.h"
#include "mobile/module/social/SocialWebViewProvider.h"
#include "mobile/service/remote/SocialService.h"
#include "platform/framework/Injector.h"

namespace mobile::standins::sources {

using common::util::logging::Log;

namespace {

// No login dialogue is ever shown, so it is always dismissed.
class SilentWebViewProvider final : public module::social::SocialWebViewProvider {
public:
    void setActiveSource(const std::string& sourceId) override {
        Log::d("login web view armed for " + sourceId, "SocialWebViewProvider");
    }
    bool isDismissed() const override { return true; }
    void dismiss(std::function<void()> onDismissed) override {
        if (onDismissed) onDismissed();
    }
};

// The Facebook service holds the current customer's stored token and
// revives from it when there is one; no sign-in page can be shown until the
// social sources land, so an authentication request is a cancel.
class StoredTokenFacebook : public service::remote::SocialService, public service::remote::SocialAccounts {
public:
    explicit StoredTokenFacebook(platform::Injector& in) : injector_(&in), account_(in.get<model::Account>()) {}
    std::string sourceId() const override { return service::remote::FACEBOOK_SERVICE; }
    std::string accessToken() const override {
        auto customer = account_->customer();
        return customer ? customer->facebookAccessToken : std::string();
    }
    void revive(std::function<void(bool)> done) override { done(!accessToken().empty()); }
    void requestAuth(service::remote::SocialService&, std::function<void(bool)> done) override {
        Log::w("No Facebook sign-in page in this build: sign-in cancelled", "SocialAccounts");
        done(false);
    }

    // The photo sources' accounts (this stand-in has none of its own).
    bool hasActiveAccounts() const override {
        auto accounts = injector_->tryGet<module::social::SocialAccounts>();
        return accounts && accounts->hasActiveAccounts();
    }

private:
    platform::Injector* injector_;
    std::shared_ptr<model::Account> account_;
};

}  // namespace

void mapStandIns(platform::Injector& injector, platform::CommandMap&) {
    injector.mapSingletonOf<module::social::SocialWebViewProvider, SilentWebViewProvider>();
    injector.mapSingleton<StoredTokenFacebook>();
    injector.mapAlias<service::remote::SocialService, StoredTokenFacebook>({}, service::remote::FACEBOOK_SERVICE);
    injector.mapAlias<service::remote::SocialAccounts, StoredTokenFacebook>();
}

}  // namespace mobile::standins::sources
