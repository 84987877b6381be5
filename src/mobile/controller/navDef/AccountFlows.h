#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mobile/controller/navDef/Flow.h"

namespace mobile::module::ui {
class MultiSectionController;
}

namespace mobile::controller::navDef {

// My Account: the login first (without guest or session validation; a
// cancelled login cancels this flow, which shows the flow current before),
// then the account screen with its sections ("accountDetails" first where
// sections show beside the menu). With section support a section's screen
// shows inside the account screen and the address entry is pushed inside
// its section, the order detail shown as an overlay; without, each is a
// screen of the flow. Back first pops inside the section; on the password
// section it stays (that screen calls back after a change).
class AccountProcess : public Flow {
public:
    BRISOLA_NAV_CLASS(AccountProcess, Flow)
    using Flow::Flow;

    void start() override { presentProcess("LoginProcess"); }
    void continueWithData(const NavData& data = {}) override;
    void navigateBack() override;

protected:
    void onNavControllerCreated(NavViewController& controller, bool isNavBack) override;
    void onChildProcessFinished(NavProcess& process) override;
    void onChildProcessCancelled(NavProcess& process) override;

private:
    module::ui::MultiSectionController* accountScreen() const;
    void configure(NavViewController& controller);

    NavData order_;
};

// Settings: presented over the screen the user came from (as an overlay on
// tablets), with its sections ("appUpdates" first where supported). Without
// section support "clearCache" clears at once and "reset" asks first; with
// it both open a section whose button acts without a further question.
// Clearing is refused while a product flow holds the cache lock.
class SettingProcess : public Flow {
public:
    BRISOLA_NAV_CLASS(SettingProcess, Flow)
    using Flow::Flow;

    void start() override;
    void continueWithData(const NavData& data = {}) override;
    void navigateBack() override { pop(); }

protected:
    void onNavControllerCreated(NavViewController& controller, bool isNavBack) override;

private:
    void clearCache();
    void reset(bool ask);
    module::ui::MultiSectionController* settingsScreen() const;
};

// The language list, presented (an overlay on tablets); the list loads the
// chosen language and then calls back, which ends the flow.
class ChangeLanguageProcess : public Flow {
public:
    BRISOLA_NAV_CLASS(ChangeLanguageProcess, Flow)
    using Flow::Flow;

    void start() override;
    void navigateBack() override { pop(); }
};

// The store contact, presented.
class ContactUsProcess : public Flow {
public:
    BRISOLA_NAV_CLASS(ContactUsProcess, Flow)
    using Flow::Flow;

    void start() override {
        screenViewed("contact us");
        push("ContactUsController");
    }
    void navigateBack() override { pop(); }
};

// The uploads menu: an upload of device photos into an online album of the
// account, the status of those uploads, or of the order's uploads; the
// first two need a session (the login runs first, keeping the chosen action)
// and the account's online albums brought up to date (a failure leaves the
// menu, silently). Chosen photos are handed to the account uploads, which
// make UploadsStatusProcess current.
class UploadsProcess : public Flow {
public:
    BRISOLA_NAV_CLASS(UploadsProcess, Flow)
    static constexpr const char* UPLOAD_TO_ACCOUNT = "uploadToAccount";
    static constexpr const char* ONLINE_UPLOADS = "onlineUploads";
    static constexpr const char* ORDER_UPLOADS = "orderUploads";
    using Flow::Flow;

    void start() override { push("UploadsController"); }
    void continueWithData(const NavData& data = {}) override;
    void navigateBack() override { pop(); }

protected:
    void onChildProcessCreated(NavProcess& process) override;
    void onChildProcessFinished(NavProcess& process) override;

private:
    void runAction();
    // Brings the online album source up to date; the answer always comes.
    void updateOnlineAlbums(std::function<void(bool)> onDone);
    void onOnlineAlbums(bool success);

    std::string action_;
    platform::ScopedConnection sourceState_;
};

// The status of uploads into online albums; it does not answer back (the
// user leaves through the navigation bar or the side menu).
class UploadsStatusProcess : public Flow {
public:
    BRISOLA_NAV_CLASS(UploadsStatusProcess, Flow)
    using Flow::Flow;

    void start() override { push("OnlineUploadsController"); }
};

}  // namespace mobile::controller::navDef
