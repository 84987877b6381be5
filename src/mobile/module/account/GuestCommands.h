#pragma once

#include <memory>

#include "mobile/model/domain/Album.h"
#include "mobile/model/domain/Customer.h"
#include "platform/core/Lifetime.h"
#include "platform/framework/Command.h"

namespace mobile::module::account {

// The online guest's module, in every mode but "mode_byod_kiosk" (where it
// maps nothing): "guestSessionRequired" to SetupGuestCommand, the guest
// login and registration answers to InitialiseGuestSessionCommand.
class DoGuestMappingCommand : public platform::Command {
public:
    void execute() override;
};

// "guestSessionRequired": nothing while a registered session is open; later
// (scheduleSetup) while an auto-login or the login flow runs; for the empty
// customer or a guest, registers it as a guest on the server or logs the
// known guest in again; for a remembered registered customer, an auto-login
// instead (none after "INVALID_USER"), asking again later.
class SetupGuestCommand : public platform::Command {
public:
    void execute() override;

private:
    void registerOrLogIn(const model::domain::CustomerPtr& customer);
};

// The guest's login or registration answer: stores the guest with its
// upload album and opens its session, then asks the cart to queue its
// photos ("queueCartUploadsRequest") and announces "guestSessionCreated".
// Upload albums of an earlier guest account are dropped, their photos
// marked for upload again. An error answer, or one without an upload album,
// schedules another attempt.
class InitialiseGuestSessionCommand : public platform::Command {
public:
    void execute() override;

private:
    void storedAlbumsRead(const std::vector<std::shared_ptr<model::domain::Album>>& albums);
    void finish();
    std::shared_ptr<model::domain::Album> upload_;
    std::string session_;
    platform::Lifetime life_;  // the read answers only while the command lives
};

// "registrationGuestFormSubmission" (outside "mode_standard"): the current
// record becomes an offline guest with the form's details (stored), the
// guest account's guest; then "localGuestRegistered".
class RegisterGuestCommand : public platform::Command {
public:
    void execute() override;
};

// "guestAddressFormSubmission": the guest's delivery address, from the form,
// kept in memory only (the guest account announces "guestAddressUpdated").
class CaptureGuestAddressCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::module::account
