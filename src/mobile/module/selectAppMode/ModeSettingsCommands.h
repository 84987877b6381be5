#pragma once

#include <string>

#include "platform/core/Lifetime.h"
#include "platform/framework/Command.h"

namespace platform {
class CommandMap;
}

namespace mobile::module::selectAppMode {

// What fetched mode settings mean for the current mode: none of the three
// flags set; the current mode still allowed (in-store ordering while BYOD is
// allowed whatever else; mobile ordering or the transfer-only state while
// that state is unchanged); the transfer-only state changed; else a forced
// change to the other ordering mode.
enum class ModeSettingsOutcome { Invalidated, Accepted, BrisolaAirChanged, ForceStandard, ForceByod };
struct ModeSettingsFacts {
    bool byodMode = false;  // the current mode is "mode_byod_kiosk"
    bool allowMobile = false, allowByod = false, allowTransfers = false;
    bool isBrisolaAir = false, wasBrisolaAir = false;
};
ModeSettingsOutcome judgeFetchedModeSettings(const ModeSettingsFacts& facts);

// A run-time update of the retailer's mode settings ("appModeSettingsUpdateRequested",
// asked by the synchroniser): UpdateModeSettingsCommand maps the pair of
// checks below, persistent, and asks for the settings ("getAppModeSettingsRequested").
// The pair stays while the settings allow nothing, so the answers to the
// retries after the invalid-settings alert reach the same checks; either
// check removes it otherwise.
class UpdateModeSettingsCommand : public platform::Command {
public:
    void execute() override;
};

// "localAppModeSettingsUpdated" (flags and transfer-only states updated):
// "appModeSettingsInvalidated", "appModeSettingsUpdateComplete",
// "appModeBrisolaAirChanged" or a forced "appModeChangeRequested".
class ValidateUpdatedModeSettingsCommand : public platform::Command {
public:
    void execute() override;
};

// "getAppModeSettingsFailure", judged by the flags known before the fetch:
// "appModeSettingsInvalidated" when they allow nothing, else
// "appModeSettingsUpdateFailed" (the mode stays).
class CheckModeSettingsUpdateFailure : public platform::Command {
public:
    void execute() override;
};

// "appModeSettingsInvalidated": tells the user that no mode is allowed and,
// once the alert is dismissed in any way, resets a generic build with its
// data (the retailer is chosen again) or has a bound build fetch the
// settings again (wait panel "updatingAppModeSettings" when the stock is
// complete), without limit.
class NotifyOfInvalidModeSettingsCommand : public platform::Command {
public:
    void execute() override;

private:
    void dismissed(bool generic);
    platform::Lifetime life_;  // the alert's close reaches only a live command
};

// Maps and unmaps the pair of checks of one update.
void mapModeSettingsChecks(platform::CommandMap& commands);
void unmapModeSettingsChecks(platform::CommandMap& commands);

}  // namespace mobile::module::selectAppMode
