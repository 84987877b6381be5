#pragma once

#include <filesystem>
#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/framework/Command.h"

namespace mobile::controller::software {

// Resets the application in place on "resetSoftwareDataRequested": the
// context's "shutdown" silences its listeners, the wait panel "resetting"
// shows until the new context takes the screen, a registered customer's
// analytics identity is reset (Mixpanel), every mapping of the context
// goes, time-sliced tasks are cancelled, the native hub disposes its
// non-singleton facades and the notification lock is freed; with resetData
// the local database and then the stored properties are removed, and then
// the caches, locale files, retailer style and native assets are deleted
// (last noted first; a missing path counts as done, a failure does not stop
// the sequence). Then "shutdownComplete" is dispatched and the root view's
// reset has the entry build a new root view and context, whose chain runs
// again from "mapping". A reset has no failure path.
class ResetSoftwareCommand : public platform::Command {
public:
    static constexpr const char* TAG = "ResetSoftwareDataCommand";
    static constexpr const char* WAIT_MESSAGE = "resetting";
    void execute() override;

    // The paths a reset with data deletes, in the order they are noted.
    static std::vector<std::filesystem::path> dataPaths(const std::filesystem::path& cacheFolder);

private:
    void resetAnalyticsIdentity();
    void deleteData();
    void finish();

    platform::Lifetime life_;
};

// Exits the application on "shutdownRequested", except on iOS, where an
// application never exits by itself.
class ShutdownRequestCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::controller::software
