#pragma once

#include <string>

#include "platform/framework/Command.h"

namespace mobile::service::events {
class UpdateServiceFailureEvent;
}

namespace mobile::controller::startup {

// Checks the current app mode against the retailer's app-mode settings.
// Started by "stockComplete" (StockEvent), and while the settings are
// awaited by "localAppModeSettingsUpdated" (LocalPersistenceEvent) and
// "getAppModeSettingsFailure" (UpdateServiceFailureEvent).
//
// - A mode changed in this run after the modules mapped themselves: a reset
//   that keeps the data, before anything else.
// - No mode allowed: the data-build run ends with INVALID_SETTINGS_ERROR;
//   otherwise "appModeSettingsInvalidated" (AppModeEvent), and with the stock
//   complete the follow-up mappings are made again.
// - The current mode allowed: "appModeValidated" with the stock complete,
//   else "appModeValidatedStockRequired"; another mode allowed:
//   "appModeChangeRequested" to it, not by the user.
// - Settings that could not be fetched are reported as what they are: the
//   data-build run ends with FETCH_FAILED_ERROR (CERTIFICATE_REFUSED_ERROR
//   when the backend's certificate was refused, unreadableAnswerError when
//   the backend answered a call, its own or the software resolution, with
//   something that cannot be read), otherwise the user is told the backend
//   could not be reached and may ask for them again. They are
//   never reported as invalid settings. The follow-up mappings stay. When
//   the backend answered that it serves no core version for this
//   application version, no call can succeed: "softwareUpdateRequired"
//   instead (the upgrade demand, or its error line in a data-build run).
// With the stock complete the follow-up mappings of this command are removed.
class ValidateAppModeCommand : public platform::Command {
public:
    static constexpr const char* TAG = "ValidateAppModeCommand";
    static constexpr const char* INVALID_SETTINGS_ERROR =
        "- App mode settings are invalid, neither BYOD nor mobile are allowed and BrisolaAir is not supported";
    static constexpr const char* FETCH_FAILED_ERROR =
        "- App mode settings could not be fetched: the backend could not be reached";
    // The TLS check refused the backend's certificate (an untrusted one, a
    // wrong, missing or unreadable authority file): the setting to look at.
    static constexpr const char* CERTIFICATE_REFUSED_ERROR =
        "- App mode settings could not be fetched: the backend's certificate was refused (check "
        "certificate_authority_file in config/brisola_mobile.properties)";

    // The backend answered `call` with something that is no answer (not
    // JSON, not an envelope, fields of the wrong kinds): the call named.
    static std::string unreadableAnswerError(const std::string& call) {
        return "- App mode settings could not be fetched: the backend's answer to " + call + " could not be read";
    }

    void execute() override;

    // The mappings that validate again when settings are stored or fail.
    static void mapFollowUps(platform::CommandMap& map);
    static void unmapFollowUps(platform::CommandMap& map);

private:
    void reportFetchFailure(const service::events::UpdateServiceFailureEvent& failure);
};

}  // namespace mobile::controller::startup
