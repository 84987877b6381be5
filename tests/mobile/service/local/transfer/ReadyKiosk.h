#pragma once

// The store's kiosk as the in-store order's last step meets it in flow
// tests: the order is there and every call succeeds at once.

#include "mobile/service/local/transfer/OrderTransferService.h"

namespace transfer_test {

struct ReadyKiosk : mobile::service::local::transfer::OrderTransferService {
    using Callback = mobile::service::local::transfer::TransferCallback;
    int finalisations = 0;
    int32_t userGroupId() const override { return 0; }
    bool isOrderTransferred() const override { return true; }
    void connect(Callback done) override { done(true, nullptr); }
    void createSession(Callback done) override { done(true, nullptr); }
    void transferOrder(Callback done) override { done(true, nullptr); }
    mobile::service::local::transfer::TransferError invalidateOrderTransfer() override { return nullptr; }
    void resetConnection() override {}
    void finaliseTransfer(Callback done) override {
        ++finalisations;
        done(true, nullptr);
    }
    void disconnect() override {}
};

}  // namespace transfer_test
