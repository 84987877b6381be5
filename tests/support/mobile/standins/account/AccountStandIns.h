#pragma once

namespace platform {
class CommandMap;
class Injector;
}  // namespace platform

// The account module's screens as demo stand-ins (login with a demo
// customer, re-authentication, registration, guest details, password
// reminder, sign-on details, customer details, orders), for the screen tests'
// compositions, which have no local database or backend.
namespace mobile::standins::account {
// The stand-in screens and the demo customer's session, mapped after
// the modules once the composition unmapped the module's commands of the
// same requests: a login ("loginFormSubmission", "autoLoginRequest") sets
// it and ends in "loginComplete" (so does the completion of a single
// sign-on's missing details, "loginWithUpdateRegistrationFormSubmission"), a reminder is answered as sent,
// "sessionValidate" answers whether a session exists, "logoutRequest"
// clears it and goes to HomeProcess; single sign-on offers nothing.
void mapDemoSession(platform::Injector& injector, platform::CommandMap& commands);
}
