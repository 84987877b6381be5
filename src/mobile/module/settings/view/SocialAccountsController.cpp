/*
 * Lists the active social accounts as switch rows that follow their account's state. The
 * controller gives the accounts to a list adapter, and each row subscribes to the account it
 * receives and repaints at every change event. A tap goes the other way: the row asks its account
 * to connect or disconnect, then paints whatever state the account reports. The account's state
 * thus decides what the switch shows, not the tap.
 */
#include "mobile/module/settings/view/SocialAccountsController.h"

#include <stdexcept>

#include "mobile/module/ui/EmbeddedImages.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/LinearViewFactory.h"
#include "mobile/ui/view/ListAdapter.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Injector.h"
#include "ui/view/ListView.h"

namespace mobile::module::settings {

using Account = service::remote::SocialAccountDef;

namespace {

// What a row shows for one state: the switch's position, whether it can be tapped, and the locale
// key of the description.
struct StateShown {
    bool on;
    bool enabled;
    const char* description;
};

// How a row shows each state of its account (an unknown one as unavailable).
StateShown shownFor(const std::string& state) {
    if (state == Account::STATE_CONNECTED) return {true, true, "socialUserConnected"};
    if (state == Account::STATE_DISCONNECTED) return {false, true, "socialUserDisconnected"};
    // While a change is under way the switch already stands at its goal but is disabled, so no
    // second request can be made until the state settles.
    if (state == Account::STATE_CONNECTING) return {true, false, "socialUserConnecting"};
    if (state == Account::STATE_DISCONNECTING) return {false, false, "socialUserDisconnecting"};
    return {false, false, "socialUserUnavailable"};
}

}  // namespace

// --- the switch row -----------------------------------------------------------------------

void SocialSettingSwitchView::init() {
    if (switchButton && switchButton->clicked())
        tap_ = switchButton->clicked()->connect([this](::ui::controls::BaseControl*) { switched(); });
}

void SocialSettingSwitchView::update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr&) {
    auto account = item.as<Account>();
    // The same account given again needs only a repaint; its subscription, title and icon still
    // hold.
    if (account == account_) {
        showState();
        return;
    }
    // The old subscription ends before the account is replaced, so a change of the former account
    // cannot repaint a row that now stands for another.
    changes_ = {};
    account_ = std::move(account);
    // An item that is no account leaves the row without a subscription, and its taps do nothing.
    if (!account_) return;
    changes_ = account_->subscribe(platform::Event::CHANGE, [this](platform::Event&) { showState(); });
    setTitle(account_->locale());
    if (imageView) {
        platform::DisplayObjectPtr icon;
        if (master) icon = master->getEmbeddedImage(account_->icon());
        // The image master is asked first; the embedded images serve where it is missing or has no
        // such icon.
        if (!icon && embeddedImages) icon = embeddedImages->getEmbeddedImage(account_->icon());
        imageView->setImage(icon);
    }
    showState();
}

void SocialSettingSwitchView::showState() {
    if (!account_) return;
    const auto shown = shownFor(account_->state());
    setOn(shown.on);
    // Set at each repaint in both directions, so a switch disabled while connecting can be tapped
    // again once connected.
    if (switchButton) switchButton->setDisabled(!shown.enabled);
    if (descriptionView)
        descriptionView->setLocale(shown.description, {::ui::localization::LocaleParam(account_->username())});
}

void SocialSettingSwitchView::switched() {
    if (!account_) return;
    // The switch has flipped already: on asks for a sign-in, off for a sign-out.
    if (isOn()) account_->connect();
    else account_->disconnect();
    // An account that refused keeps its state and sends no change: show it again.
    showState();
}

void SocialSettingSwitchView::onDispose() {
    // The subscription captures this row, and the account can outlive it, so it is dropped before
    // the account is released and the base class disposes.
    changes_ = {};
    tap_.disconnect();
    account_.reset();
    SettingSwitchView::onDispose();
}

// --- the section --------------------------------------------------------------------------

SocialAccountsController::SocialAccountsController(platform::Injector& injector)
    : NavScreenController(injector),
      accounts_(injector.tryGet<service::remote::SocialAccounts>()),
      adapter_(injector.get<mobile::ui::view::ListAdapter>()) {}

::ui::view::ViewPtr SocialAccountsController::createContentView() {
    // The list is settled here: null and inactive accounts are left out, and without the accounts
    // service it stays empty. An account that becomes active later is not added to it.
    auto items = std::make_shared<mobile::ui::view::ItemList>();
    if (accounts_)
        for (const auto& account : accounts_->accountDefs())
            if (account && account->isActive()) items->push_back(account);
    // The row class is set before the items, so that the adapter knows what to show them with.
    adapter_->setConfig(mobile::ui::view::ListConfig(mobile::ui::view::ClassRegistry::shared().of<SocialSettingSwitchView>()));
    if (accounts_) accounts_->reviveAll();
    adapter_->setItems(items);
    content_ = inflater->inflate<SocialAccountsContent>();
    if (!content_) throw std::logic_error("The social accounts' layout SocialAccountsContent cannot be inflated");
    if (content_->accountsList) content_->accountsList->setAdapter(adapter_);
    return content_;
}

void SocialAccountsController::onDispose() {
    // The adapter belongs to this controller and is disposed with it, ahead of the base class.
    adapter_->dispose();
    NavScreenController::onDispose();
}

// --- views --------------------------------------------------------------------------------

void defineSocialAccountsViews(mobile::ui::view::ClassRegistry& registry) {
    using mobile::ui::view::childProperty;
    registry.define<SocialSettingSwitchView>(
        "SocialSettingSwitchView", &registry.of<SettingSwitchView>(), mobile::ui::view::LayoutKind::Plain,
        [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
            return std::make_shared<SocialSettingSwitchView>(l, s);
        });
    registry
        .define<SocialAccountsContent>("SocialAccountsContent", &registry.of<::ui::view::LinearContainer>(),
                                       mobile::ui::view::LayoutKind::Linear,
                                       mobile::ui::view::linearViewFactory<SocialAccountsContent>())
        .property("accountsList", childProperty(&SocialAccountsContent::accountsList));
}

}  // namespace mobile::module::settings
