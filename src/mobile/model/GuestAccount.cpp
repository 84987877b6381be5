/*
 * Keeps a guest's state and arranges for a session to be requested. scheduleSetup() arms a timer
 * when connected, else a connection listener; requestSetup() disarms whichever is set and, if told
 * to, dispatches GUEST_SESSION_REQUIRED. Logging in and clear() use it to cancel silently.
 */
#include "mobile/model/GuestAccount.h"

#include "mobile/model/events/AccountEvent.h"

namespace mobile::model {

GuestAccount::GuestAccount(platform::Injector& injector)
    : Actor(injector), connection_(injector.get<ConnectionStatus>()) {}

GuestAccount::~GuestAccount() {
    if (delayedCall_) platform::FrameLoop::main().clearTimer(*delayedCall_);
}

void GuestAccount::setAddress(std::shared_ptr<transient::Address> address) {
    address_ = std::move(address);
    dispatch<events::GuestEvent>(events::GuestEvent::GUEST_ADDRESS_UPDATED);
}

void GuestAccount::setIsLoggingIn(bool value) {
    isLoggingIn_ = value;
    if (value) requestSetup(false);
}

void GuestAccount::scheduleSetup() {
    if (isSetupScheduled_) return;  // the first schedule stands
    isSetupScheduled_ = true;
    if (connection_->hasConnection()) {
        delayedCall_ = platform::FrameLoop::main().setTimeout(SETUP_DELAY_MS, lifetime_.tracker(), [this] {
            // The timer has fired, so its handle is dropped before requestSetup() could clear it.
            delayedCall_.reset();
            requestSetup(true);
        });
        return;
    }
    connectionListener_ = connection_->subscribe(ConnectionStatus::CONNECTION_STATUS_CHANGED, [this](platform::Event&) {
        // A change to offline leaves the listener waiting.
        if (connection_->hasConnection()) requestSetup(true);
    }, 0, lifetime_.tracker());
}

void GuestAccount::requestSetup(bool announce) {
    if (!isSetupScheduled_) return;
    // Lowered before the dispatch, so a listener can schedule a new setup.
    isSetupScheduled_ = false;
    if (delayedCall_) {
        platform::FrameLoop::main().clearTimer(*delayedCall_);
        delayedCall_.reset();
    } else {
        connectionListener_ = {};
    }
    if (announce) dispatch<events::GuestEvent>(events::GuestEvent::GUEST_SESSION_REQUIRED);
}

void GuestAccount::clear() {
    // Cancels first, so a pending setup does not ask for a session after the clearing.
    requestSetup(false);
    guest_.reset();
    sessionId_.reset();
    isLoggingIn_ = false;
    mobileAlbum_.reset();
    setAddress(nullptr);
}

}  // namespace mobile::model
