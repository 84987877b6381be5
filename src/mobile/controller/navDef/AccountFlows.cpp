#include "mobile/controller/navDef/AccountFlows.h"

#include <map>

#include "mobile/controller/navDef/AccountServices.h"
#include "mobile/controller/navDef/MediaProcesses.h"
#include "mobile/controller/navDef/OrderingServices.h"
#include "mobile/controller/navDef/ScreenInterfaces.h"
#include "mobile/controller/navDef/events/NavEvents.h"
#include "mobile/controller/software/events/ResetSoftwareEvent.h"
#include "mobile/model/Account.h"
#include "mobile/model/dataSources/IRemoteDataSource.h"
#include "mobile/model/transient/TransientUploadData.h"
#include "mobile/module/ui/MultiSectionController.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/util/FileCacheUtil.h"
#include "util/system/DeviceScreen.h"

namespace mobile::controller::navDef {

using module::ui::MultiSectionController;
using mobile::ui::dialogues::PromptOption;
using mobile::ui::dialogues::PromptOptionPtr;

namespace {

// The screen a section key shows, or none for a key without one.
std::optional<std::string> screenOf(const std::map<std::string, std::string>& sections, const NavData& data) {
    if (!data.isValue() || !data.value().isText()) return std::nullopt;
    auto found = sections.find(data.value().asText());
    if (found == sections.end()) return std::nullopt;
    return found->second;
}

// Shows a section's screen beside the menu where the screen has a section
// container, else pushes it as a screen of the flow.
void showSection(MultiSectionController& sections, const std::string& screen,
                 const std::function<void(const std::string&)>& push,
                 const MultiSectionController::OnCreated& onCreated = nullptr) {
    if (sections.hasSectionSupport()) sections.setSectionContent(screen, onCreated);
    else push(screen);
}

}  // namespace

// --- AccountProcess --------------------------------------------------------------

MultiSectionController* AccountProcess::accountScreen() const {
    return topIs("AccountController") ? dynamic_cast<MultiSectionController*>(topController().get()) : nullptr;
}

void AccountProcess::onChildProcessFinished(NavProcess& process) {
    if (!process.isKindOf("LoginProcess")) return;
    for (const char* name : {"OrdersSource", "AddressesSource"})
        if (auto source = service<model::dataSources::IRemoteDataSource>(name)) source->synchronize();
    screenViewed("my account");
    push("AccountController");
}

void AccountProcess::onChildProcessCancelled(NavProcess& process) {
    if (process.isKindOf("LoginProcess")) cancel();
}

void AccountProcess::onNavControllerCreated(NavViewController& controller, bool) { configure(controller); }

void AccountProcess::configure(NavViewController& controller) {
    if (controller.isKindOf("AccountController")) {
        if (auto* sections = dynamic_cast<MultiSectionController*>(&controller))
            sections->init("accountDetails", "CustomerDetailsController");
    } else if (controller.isKindOf("AddressBookEntryController")) {
        auto transient = service<TransientAccountData>();
        if (auto* entry = dynamic_cast<IAddressBookEntryScreen*>(&controller))
            entry->setupForEditing(transient ? transient->addressForEditing : nullptr);
    } else if (controller.isKindOf("OrderDetailController")) {
        if (auto* detail = dynamic_cast<IOrderDetailScreen*>(&controller)) detail->init(order_);
    }
}

void AccountProcess::continueWithData(const NavData& data) {
    static const std::map<std::string, std::string> SECTIONS = {
        {"accountDetails", "CustomerDetailsController"},
        {"accountPasswordReset", "ResetPasswordController"},
        {"accountAddressBook", "AddressBookController"},
        {"accountOrders", "OrdersController"},
        {"accountLogout", ""},
    };
    auto* sections = accountScreen();
    if (sections) {
        if (auto screen = screenOf(SECTIONS, data)) {
            if (screen->empty()) {
                dispatch<events::AccountActionEvent>(events::AccountActionEvent::LOGOUT_REQUEST);
                return;
            }
            showSection(*sections, *screen, [this](const std::string& s) { push(s); });
            return;
        }
    }
    auto active = sections ? sections->topController() : topController();
    if (!active) return;
    auto configureCreated = [this](NavViewController& c) { configure(c); };
    if (active->isKindOf("AddressBookController")) {
        if (auto transient = service<TransientAccountData>())
            transient->addressForEditing = data.as<model::transient::Address>();
        if (sections && sections->hasSectionSupport()) sections->push("AddressBookEntryController", configureCreated);
        else push("AddressBookEntryController");
    } else if (active->isKindOf("OrdersController") && !data.isNone()) {
        order_ = data;
        if (sections && sections->hasSectionSupport()) presentAlert("OrderDetailController");
        else push("OrderDetailController");
    }
}

void AccountProcess::navigateBack() {
    if (auto* sections = accountScreen()) {
        if (sections->pop()) return;
        if (sections->hasSectionSupport() && sections->topController()->isKindOf("ResetPasswordController")) return;
    }
    pop();
}

// --- SettingProcess ---------------------------------------------------------------

MultiSectionController* SettingProcess::settingsScreen() const {
    return topIs("SettingsController") ? dynamic_cast<MultiSectionController*>(topController().get()) : nullptr;
}

void SettingProcess::start() {
    screenViewed("settings");
    if (::util::system::DeviceScreen::isTabletSize()) presentAlert("SettingsController");
    else push("SettingsController");
}

void SettingProcess::onNavControllerCreated(NavViewController& controller, bool) {
    if (!controller.isKindOf("SettingsController")) return;
    if (auto* sections = dynamic_cast<MultiSectionController*>(&controller))
        sections->init("appUpdates", "ApplicationUpdateController");
}

void SettingProcess::continueWithData(const NavData& data) {
    static const std::map<std::string, std::string> SECTIONS = {
        {"appUpdates", "ApplicationUpdateController"},   {"dataUpdates", "DataUpdateController"},
        {"uploads", "UploadsSettingsController"},        {"socialAccounts", "SocialAccountsController"},
        {"termsConditions", "TermsContentController"},   {"privacyPolicy", "PrivacyContentController"},
    };
    auto* sections = settingsScreen();
    if (!sections || !data.isValue()) return;
    const std::string key = data.toString();
    auto push = [this](const std::string& s) { this->push(s); };
    if (auto screen = screenOf(SECTIONS, data)) return showSection(*sections, *screen, push);
    if (key == "clearCache") {
        if (sections->hasSectionSupport()) return sections->setSectionContent("ClearCacheController");
        sections->cancelSectionSelection();
        return clearCache();
    }
    if (key == "reset") {
        if (sections->hasSectionSupport()) return sections->setSectionContent("ResetController");
        sections->cancelSectionSelection();
        return reset(true);
    }
    if (key == "doClearCache") return clearCache();
    if (key == "doResetData") return reset(false);
}

void SettingProcess::clearCache() {
    auto cache = service<util::FileCacheUtil>();
    if (!cache || !commProxy) return;
    if (cache->isCacheLocked()) return (void)commProxy->show("cacheLockedForProduct", std::string("settings"));
    commProxy->wait("clearingCache");
    cache->deleteCache(guarded<double>([this](double bytesLeft) {
        if (auto* sections = settingsScreen()) {
            if (auto* screen = dynamic_cast<ISettingsScreen*>(sections)) screen->updateClearCacheLabel();
            if (sections->hasSectionSupport())
                if (auto* clear = dynamic_cast<IClearCacheScreen*>(sections->topController().get()))
                    clear->updateClearCacheTitle();
        }
        if (!commProxy) return;
        if (bytesLeft > 0) commProxy->show("clearCacheIncomplete", std::string("settings"));
        else commProxy->clearWait();
    }));
}

void SettingProcess::reset(bool ask) {
    auto doReset = [this] {
        dispatch<software::events::ResetSoftwareEvent>(software::events::ResetSoftwareEvent::RESET_SOFTWARE_DATA_REQUESTED,
                                                       true);
    };
    if (!ask || !commProxy) return doReset();
    commProxy->ask("doYouWantToResetYourApplicationData", std::string("reset"),
                   guarded<const PromptOptionPtr&>([doReset](const PromptOptionPtr& option) {
                       if (option == PromptOption::YES) doReset();
                   }),
                   {PromptOption::YES, PromptOption::CANCEL});
}

// --- language ------------------------------------------------------------------------

void ChangeLanguageProcess::start() {
    screenViewed("language");
    if (::util::system::DeviceScreen::isTabletSize()) presentAlert("LanguagesListController");
    else push("LanguagesListController");
}

// --- UploadsProcess ----------------------------------------------------------------------

void UploadsProcess::continueWithData(const NavData& data) {
    if (topIs("UploadsController")) {
        action_ = data.isValue() ? data.toString() : std::string();
        auto account = service<model::Account>();
        if (!account || !account->isLoggedIn()) return (void)presentProcess("LoginProcess");
        return runAction();
    }
    if (topIs("UploadDestinationController")) {
        auto album = data.as<model::domain::Album>();
        if (!album) return;
        injector().get<model::transient::TransientUploadData>()->destinationAlbum = album;
        if (auto sources = service<SourceManager>()) sources->selectDeviceSourceWithoutAlbum();
        pushProcess("SelectMediaProcess");
    }
}

void UploadsProcess::onChildProcessCreated(NavProcess& process) {
    if (auto* media = dynamic_cast<SelectMediaProcess*>(&process))
        media->init(service<ISelectMediaDestination>("UploadSelectMediaAdapter"), ImageSelectionMode::MULTI_IMAGE);
}

void UploadsProcess::onChildProcessFinished(NavProcess& process) {
    if (process.isKindOf("LoginProcess")) return runAction();
    if (process.isKindOf("SelectMediaProcess"))
        dispatch<events::AccountActionEvent>(events::AccountActionEvent::ACCOUNT_UPLOADS_REQUEST);
}

void UploadsProcess::runAction() {
    if (action_ == UPLOAD_TO_ACCOUNT || action_ == ONLINE_UPLOADS) {
        screenViewed("image uploads");
        if (commProxy) commProxy->wait("loadingAlbums");
        updateOnlineAlbums(guarded<bool>([this](bool success) { onOnlineAlbums(success); }));
    } else if (action_ == ORDER_UPLOADS) {
        push("OrderUploadsController");
    }
}

void UploadsProcess::onOnlineAlbums(bool success) {
    if (commProxy) commProxy->clearWait();
    if (success) push(action_ == UPLOAD_TO_ACCOUNT ? "UploadDestinationController" : "OnlineUploadsController");
}

// A source that is loading already answers no revive: the flow waits for
// that load to end and goes on by the state it ends in.
void UploadsProcess::updateOnlineAlbums(std::function<void(bool)> onDone) {
    auto sources = service<SourceManager>();
    auto online = sources ? sources->onlineAlbumType() : nullptr;
    if (!online) return onDone(false);
    const std::string state = sources->state(*online);
    if (state == SourceManager::LOADED) {
        if (!sources->refreshRequired(*online)) return onDone(true);
        sources->refreshSource(online, [sources, online, onDone](bool) {
            onDone(sources->state(*online) == SourceManager::LOADED);
        });
        return;
    }
    if (state == SourceManager::LOADING) {
        auto* watched = online.get();
        sourceState_ = platform::ScopedConnection(
            sources->stateChanged().connect([this, sources, watched, onDone](model::transient::AlbumSource* changed) {
                if (changed != watched || sources->state(*watched) == SourceManager::LOADING) return;
                sourceState_.disconnect();
                onDone(sources->state(*watched) == SourceManager::LOADED);
            }));
        return;
    }
    sources->requestRevive(online, onDone);
}

}  // namespace mobile::controller::navDef
