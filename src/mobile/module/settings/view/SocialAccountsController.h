#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mobile/module/settings/view/SettingSwitchView.h"
#include "mobile/module/ui/NavScreenController.h"
#include "mobile/service/remote/SocialService.h"
#include "mobile/ui/controls/IUIControl.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Signal.h"
#include "ui/view/LinearContainer.h"

namespace ui::view {
class ListView;
}
namespace mobile::ui::view {
class ClassRegistry;
class ListAdapter;
}  // namespace mobile::ui::view

namespace mobile::module::settings {

// A social account's switch row (the layout of SettingSwitchView): the
// account's icon and title, a description of its state naming the user,
// and a switch that signs in when turned on and out when turned off. The
// switch is on while signed in or signing in, and takes taps only while
// signed in or signed out. The row follows its account's "change" while it
// shows it; given another account (a recycled row) it leaves the former.
//
//   state            switch  enabled  description
//   authenticated    on      yes      socialUserConnected
//   inited           off     yes      socialUserDisconnected
//   authenticating   on      no       socialUserConnecting
//   disconnecting    off     no       socialUserDisconnecting
//   unavailable      off     no       socialUserUnavailable
class SocialSettingSwitchView : public SettingSwitchView, public mobile::ui::controls::IUIControl {
public:
    using SettingSwitchView::SettingSwitchView;

    void init() override;
    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;
    const service::remote::SocialAccountDefPtr& account() const { return account_; }

protected:
    void onDispose() override;

private:
    void showState();
    void switched();

    service::remote::SocialAccountDefPtr account_;
    platform::Subscription changes_;
    platform::ScopedConnection tap_;
};

// The social-accounts section's view: the list of account rows.
class SocialAccountsContent : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<::ui::view::ListView> accountsList;
};

// The social-accounts section (title "socialAccountsScreen"): a switch row
// for each active social account, in their order of registration. Made
// once per showing: opening it asks the accounts to revive their sign-ins
// (each row then follows its account's state); an account that turns
// active while it shows appears when the section is next made.
class SocialAccountsController : public ui::NavScreenController {
public:
    BRISOLA_NAV_CLASS(SocialAccountsController, NavScreenController)
    explicit SocialAccountsController(platform::Injector& injector);

    std::optional<std::string> titleLocale() const override { return std::string("socialAccountsScreen"); }
    const std::shared_ptr<SocialAccountsContent>& accountsContent() const { return content_; }
    const std::shared_ptr<mobile::ui::view::ListAdapter>& adapter() const { return adapter_; }

protected:
    ::ui::view::ViewPtr createContentView() override;
    void onDispose() override;

private:
    std::shared_ptr<service::remote::SocialAccounts> accounts_;
    std::shared_ptr<mobile::ui::view::ListAdapter> adapter_;
    std::shared_ptr<SocialAccountsContent> content_;
};

// Registers the row and the section's view with the inflater's classes.
void defineSocialAccountsViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::settings
