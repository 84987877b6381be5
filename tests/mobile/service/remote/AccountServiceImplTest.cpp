/*
 * Runs AccountServiceImpl on a recording gateway and checks what each operation puts on the wire.
 * sentBy runs an operation and returns the call as text, the backend's method name followed by its
 * arguments as a JSON array, so order, nulls and number types are compared in one go. The upload
 * status check goes over plain HTTP instead and is read back from the scripted server. The
 * password reminder check is a static function from one Response to another, so its test needs no
 * fixture.
 */
#include "mobile/service/remote/AccountServiceImpl.h"

#include <gtest/gtest.h>

#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/service/remote/RecordingGateway.h"

namespace mobile::service::remote::test {
namespace {

using events::AccountServiceResponseEvent;
using platform::Value;

class AccountServiceImplTest : public RecordingGatewayTest {
protected:
    std::unique_ptr<AccountServiceImpl> service;

    void SetUp() override {
        // The base set-up comes first because the dependencies below are the base class's members,
        // `*connection` among them. The last dependency is the password the service sends for
        // guests, who have none of their own.
        RecordingGatewayTest::SetUp();
        service = std::make_unique<AccountServiceImpl>(AccountServiceImpl::Dependencies{
            bus, *connection, props, account, FormAnalytics::none(), "7093"});
    }
};

TEST_F(AccountServiceImplTest, EachOperationSendsItsArgumentsInTheBackendsOrder) {
    Value address = Value::object({{"ADDRESS", "1 Quay St"}});
    // The shared arguments have no fixed place, so a new operation cannot simply copy its
    // neighbour: login sends -1 before 12, updateCustomerRecord 12 before -1, and setNewPassword
    // and addAlbum leave 12 out. Optional data that is not given still takes its place as null, as
    // in login's fifth argument. The two null arguments of convertFacebookToken, however, leave no
    // trace in the call.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { service->loginGuest("g@example.com"); },
         R"(login ["g@example.com","7093",-1,12,null,"MobileIOS","2.1"])"},
        {[&] { service->restoreSession("a@example.com", "pw"); },
         R"(login ["a@example.com","pw",-1,12,null,"MobileIOS","2.1"])"},
        {[&] { service->restoreGuestSession("g@example.com"); },
         R"(login ["g@example.com","7093",-1,12,null,"MobileIOS","2.1"])"},
        {[&] { service->autoLogin("a@example.com", "pw", Value::object({{"CUSTOMER_ID", 31}})); },
         R"(login ["a@example.com","pw",-1,12,{"CUSTOMER_ID":31},"MobileIOS","2.1"])"},
        {[&] { service->convertGuestToCustomer("a@example.com", "pw", "g@example.com", 5); },
         R"(convertGuestToCustomer ["a@example.com","pw",-1,"g@example.com",5,12,null,"MobileIOS","2.1"])"},
        {[&] { service->validateSession(); }, R"(validateCustomerSession ["sess-1",12,"MobileIOS","2.1"])"},
        {[&] { service->updatePassword("new", "old"); },
         R"(setNewPassword ["sess-1","new","old",-1,"MobileIOS","2.1"])"},
        {[&] { service->updateCustomer(Value::object({{"CUSTOMER_ID", 31}})); },
         R"(updateCustomerRecord ["sess-1",12,-1,{"CUSTOMER_ID":31},"MobileIOS","2.1"])"},
        {[&] { service->requestForgottenPasswordEmail("a@example.com"); },
         R"(requestPassword ["a@example.com",-1,12,"MobileIOS","2.1"])"},
        {[&] { service->createAddress(address); },
         R"(addAddressInAddressBook ["sess-1",{"ADDRESS":"1 Quay St"},12,"MobileIOS","2.1"])"},
        {[&] { service->updateAddress(address); },
         R"(setAddressInAddressBook ["sess-1",{"ADDRESS":"1 Quay St"},12,"MobileIOS","2.1"])"},
        {[&] { service->loadAddresses(); }, R"(getAddressesFromAddressBook ["sess-1",12,"MobileIOS","2.1"])"},
        {[&] { service->loadOrders(); }, R"(getOrders ["sess-1",12,"MobileIOS","2.1"])"},
        {[&] { service->createAlbum("Trip"); }, R"(addAlbum ["sess-1","Trip","MobileIOS","2.1"])"},
        {[&] { service->addEvent("E1"); }, R"(addCustomerEvent ["sess-1","E1",12,"MobileIOS","2.1"])"},
        {[&] { service->checkImagesAvailability({7, 3}); },
         R"(areAlbumImagesExists [[7,3],12,"MobileIOS","2.1"])"},
        {[&] { service->convertFacebookToken("tok", nullptr, nullptr); },
         R"(convertFacebookAccessTokenToLongLiveToken [12,"tok","MobileIOS","2.1"])"},
    };
    for (const auto& [operation, expected] : cases) EXPECT_EQ(sentBy(operation), expected);
}

TEST_F(AccountServiceImplTest, AGuestRegistrationTakesTheGuestPasswordAndNoMarketing) {
    // The password and the marketing consent are given values the service must not pass on: "mine"
    // becomes the guest password and 1 becomes 0, while the e-mail goes through unchanged.
    Value guest = Value::object({{"EMAIL", "g@example.com"}, {"PASS_WORD", "mine"}, {"ACCEPT_MARKETING", 1}});
    EXPECT_EQ(sentBy([&] { service->registerGuest(guest); }),
              R"(addCustomerRecord [12,-1,{"EMAIL":"g@example.com","PASS_WORD":"7093","ACCEPT_MARKETING":0},)"
              R"("MobileIOS","2.1"])");
    // Without a session the call is still sent, with null in the session's place, so the later
    // arguments do not shift.
    account.session.reset();
    EXPECT_EQ(sentBy([&] { service->loadOrders(); }), R"(getOrders [null,12,"MobileIOS","2.1"])");
}

TEST_F(AccountServiceImplTest, RestoringASessionIsSentWhileTheQueueIsHeldAtItsGate) {
    // With the gate held, loadOrders waits in the queue while the login goes past it. The single
    // call counted at the end is that login, so the orders request is still waiting.
    monitor.hold = true;
    service->loadOrders();
    EXPECT_EQ(sentBy([&] { service->restoreSession("a@example.com", "pw"); }),
              R"(login ["a@example.com","pw",-1,12,null,"MobileIOS","2.1"])");
    EXPECT_EQ(callCount(), 1u);
}

TEST_F(AccountServiceImplTest, TheUploadStatusCheckPostsTheIdsAsAJsonArray) {
    // The reply is scripted before the request is made. The answer arrives later, so the test runs
    // until the event is heard, and it stops there if none comes, since back() below needs a
    // request to look at.
    server.on("/web/app.php/album/images/upload/status",
              test_support::ScriptedResponse::json(R"({"status":"success","data":[]})"));
    std::vector<std::string> types;
    auto subscription = bus.subscribe(AccountServiceResponseEvent::CHECK_IMAGES_UPLOAD_STATUS_RESPONSE,
                                      [&](platform::Event& e) { types.push_back(e.type()); });
    service->checkImagesUploadStatus({12, 34});
    ASSERT_TRUE(runUntil([&] { return !types.empty(); }));
    auto sent = server.requests().back();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.body, "[12,34]");
    // rfind with position 0 is a "starts with" test, so a charset after the type is accepted. A
    // missing header becomes "" and fails.
    EXPECT_EQ(sent.header("Content-Type").value_or("").rfind("application/json", 0), 0u);
}

// A reply without a fault, as the backend's answer looks before it is checked; only the result
// differs from case to case.
Response reminderAnswer(Value result) {
    return Response("requestPassword", nullptr, Value::array({"a@example.com"}), std::move(result), nullptr);
}

TEST(PasswordReminderCheck, OnlyARootWithSuccessExactlyTrueCountsAsSent) {
    // The comparison is exact: "TRUE", "1" and "true " with its trailing space all count as not
    // sent. The attribute has to be on the root, so one on an inner element does not help. Broken
    // XML, plain text, null and a real boolean true are failures too, not exceptions.
    const std::pair<Value, bool> cases[] = {
        {Value(R"(<reminder success="true"/>)"), true},
        {Value(R"(<?xml version="1.0"?><r success="true"><x/></r>)"), true},
        {Value(R"(<reminder success="TRUE"/>)"), false},
        {Value(R"(<reminder success="1"/>)"), false},
        {Value(R"(<reminder success="true "/>)"), false},
        {Value(R"(<reminder/>)"), false},
        {Value(R"(<r><inner success="true"/></r>)"), false},
        {Value("true"), false},
        {Value("<unclosed success=\"true\""), false},
        {Value(nullptr), false},
        {Value(true), false},
    };
    for (const auto& [result, sent] : cases) {
        Response checked = AccountServiceImpl::checkPasswordReminder(reminderAnswer(result));
        EXPECT_EQ(checked.isSuccess(), sent) << result.toJsonText();
        // The checks below read the fault, which only a refused answer carries. A refused answer
        // loses its result but keeps its endpoint and arguments, so a listener can still tell
        // which address was asked for.
        if (sent) continue;
        EXPECT_EQ(checked.fault()->error(), ResponseError::EMAIL_NOT_FOUND_FOR_PASSWORD_REMINDER());
        EXPECT_TRUE(checked.result().isNull());
        EXPECT_EQ(checked.requestArguments()[0], Value("a@example.com"));
        EXPECT_EQ(checked.requestEndpoint(), "requestPassword");
    }
    auto fault = std::make_shared<const ResponseFault>(ResponseError::CONNECTION_ERROR());
    Response failed("requestPassword", nullptr, Value::array(), nullptr, fault);
    // A response that had already failed keeps its own fault. The pointers are compared, so this
    // must be the very same object and not a new "e-mail not found" in place of the connection
    // error.
    EXPECT_EQ(AccountServiceImpl::checkPasswordReminder(failed).fault(), fault);
}

}  // namespace
}  // namespace mobile::service::remote::test
