#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Lifetime.h"
#include "platform/framework/Command.h"

namespace mobile::service::events {
class AccountServiceResponseEvent;
}

namespace mobile::module::cart {

// "checkImageUploadedExist": asks the server whether the valid items' photos
// of the source that have a server id still exist, and answers
// "checkImageUploadedFinish" with the ids found missing.
// - Device photos not yet verified are first asked for their upload status
//   (at most three requests, 5 and 10 s apart); "COMPLETE" ones are marked
//   "verified" and then checked for availability like the others.
// - Each photo is asked once, however many items use it.
// - Missing device photos lose their server id and the cart's photos are
//   queued again ("queueCartUploadsRequest") before the answer.
// - A reply that is a fault, or that answers none of the asked ids, is an
//   error: with photos found missing already the check answers with those;
//   otherwise it answers nothing and alerts "unableToConnectToServer".
class CheckImagesUploadedExistCommand : public platform::Command {
public:
    static constexpr const char* TAG = "CheckImagesUploadedExistCommand";
    static constexpr double SECOND_STATUS_DELAY_MS = 5000;
    static constexpr double THIRD_STATUS_DELAY_MS = 10000;

    void execute() override;

private:
    using Ids = std::vector<int32_t>;

    void askStatus();
    void onStatus(const service::events::AccountServiceResponseEvent& reply);
    void askAvailability();
    void onAvailability(const service::events::AccountServiceResponseEvent& reply);
    void markVerified(const Ids& ids);
    void finish();
    void fail();

    std::string source_;
    Ids availability_;
    Ids status_;
    Ids missing_;
    int statusReplies_ = 0;
    platform::Subscription listening_;
    platform::Lifetime lifetime_;
};

}  // namespace mobile::module::cart
