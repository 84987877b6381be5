#pragma once

#include <optional>
#include <string>

#include "mobile/controller/navDef/LoginProcess.h"

namespace mobile::module::integrations::talgrove {

// The edition's login flow: the standard one (session check, automatic
// login, the login screen, the messages and the lock-out), less single
// sign-on's missing details and the guest details screen, and with a record
// of how it ended for the edition's cart flow:
//
// | how the flow ends                                   | result               |
// | a login from the screen or an automatic login       | "resultLoginComplete"|
// | a session that existed at start                     | none                 |
// | registration completed and its alert closed         | "resultRegistration" |
// | the guest button (no guest details are asked)       | "resultGuest"        |
//
// While a lock-out runs, a login from the edition's screen sends nothing and
// says "loginRetryWait" with the seconds still to wait.
class TGLoginProcess : public controller::navDef::LoginProcess {
public:
    BRISOLA_NAV_CLASS(TGLoginProcess, LoginProcess)
    static constexpr const char* RESULT_LOGIN_COMPLETE = "resultLoginComplete";

    using LoginProcess::LoginProcess;

    void continueWithData(const navigation::NavData& data = {}) override;
    const std::optional<std::string>& result() const { return result_; }

protected:
    void onLoginComplete() override;

private:
    void onChoice(const std::string& choice);
    void finishLoggedIn();

    std::optional<std::string> result_;
};

}  // namespace mobile::module::integrations::talgrove
