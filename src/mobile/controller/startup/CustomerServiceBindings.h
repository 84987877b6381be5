#pragma once

namespace platform {
class Injector;
}

namespace mobile::controller::startup {

// The customer's services, made by MapServicesCommand: account, order,
// payment and promotion services over the connection, the session restorer
// over the account models, and the push-notification registration, with
// what they read of the session models (the guest account's connection
// state). Form reports go to the analytics catalogue (MPFormAnalytics).
void mapCustomerServices(platform::Injector& injector);

}  // namespace mobile::controller::startup
