#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "mobile/model/domain/Customer.h"
#include "mobile/service/local/ApplicationValues.h"
#include "platform/core/Lifetime.h"

namespace platform {
class Injector;
}

namespace mobile::module::account {

inline constexpr const char* MODE_STANDARD = service::local::ApplicationValues::MODE_STANDARD;
inline constexpr const char* MODE_BYOD_KIOSK = service::local::ApplicationValues::MODE_BYOD_KIOSK;
inline constexpr const char* TEMP_ALBUM_NAME = "local_tmp";

// A new empty customer: remote id 0, empty details, not a guest, logged in
// at the epoch (so any stored record with a real date is preferred).
model::domain::CustomerPtr makeEmptyCustomer();

// The empty customer (remote id 0) or a guest: a customer whose local data
// may pass to the account that logs in.
bool isAnonymousOrGuest(const model::domain::Customer& customer);

// The analytics identity and alias, when the analytics context is there.
void identifyForAnalytics(std::int64_t remoteId);
void aliasForAnalytics(std::int64_t remoteId);

// Empties every upload queue (the bound upload service, when there is one).
void clearUploadQueues(platform::Injector& injector);

// Inserts the record and calls `done` once with whether it was stored (its
// local id set), unless `receiver` has ended first. The record holds `done`
// until its insert ends, which it may never do (a store that is gone drops
// it): `done` holds the record weakly, else the two keep each other.
void insertThen(platform::Injector& injector, const platform::orm::RecordPtr& record, platform::Lifetime& receiver,
                std::function<void(bool)> done);

}  // namespace mobile::module::account
