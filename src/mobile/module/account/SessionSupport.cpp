#include "mobile/module/account/SessionSupport.h"

#include <string>

#include "mobile/ane/analytics/Mixpanel.h"
#include "mobile/service/local/LocalPersistence.h"
#include "mobile/service/media/upload/ImageUploadService.h"
#include "platform/framework/Injector.h"

namespace mobile::module::account {

model::domain::CustomerPtr makeEmptyCustomer() {
    auto customer = std::make_shared<model::domain::Customer>(0, "", "", "", false);
    customer->loggedInAt = common::util::date::Date(0);
    return customer;
}

bool isAnonymousOrGuest(const model::domain::Customer& customer) {
    return customer.isGuest || customer.getRemoteId() == 0;
}

void identifyForAnalytics(std::int64_t remoteId) {
    if (auto* mixpanel = ane::analytics::Mixpanel::API()) mixpanel->identify(std::to_string(remoteId));
}

void aliasForAnalytics(std::int64_t remoteId) {
    if (auto* mixpanel = ane::analytics::Mixpanel::API()) mixpanel->createAlias(std::to_string(remoteId));
}

void clearUploadQueues(platform::Injector& injector) {
    if (auto uploads = injector.tryGet<service::media::ImageUploadService>()) uploads->clearUploads();
}

void insertThen(platform::Injector& injector, const platform::orm::RecordPtr& record, platform::Lifetime& receiver,
                std::function<void(bool)> done) {
    auto once = std::make_shared<std::function<void(bool)>>(std::move(done));
    auto fire = [once](bool stored) {
        if (auto f = std::exchange(*once, {})) f(stored);
    };
    record->insertCompleted().connect(receiver.tracker(), [fire](platform::orm::Record&) { fire(true); });
    record->insertFailed().connect(receiver.tracker(), [fire](platform::orm::Record&) { fire(false); });
    injector.get<service::local::LocalPersistence>()->createRecord(record);
}

}  // namespace mobile::module::account
