/*
 * Connects a real ConnectionImpl to the demo backend and records what its event bus delivers. A
 * test first calls listen for the event types it expects, then starts a service call, then calls
 * next, which turns the loop until an unread answer of that type has been heard. Answers stay in
 * heard, while taken_ counts per type how many next has already handed out.
 */
#include "demo/ServiceFixture.h"
#include "support/TurnUntil.h"

namespace demo_tests {

using namespace platform;

// The base class goes first because the origin comes from its backend; addresses must hold that
// origin before the connection is used.
void DemoServiceTest::SetUp() {
    DemoBackendTest::SetUp();
    mobile::service::remote::vo::registerRemoteVOAliases(aliases);
    addresses.origin = backend().url("");
    connection = std::make_unique<mobile::service::remote::ConnectionImpl>(
        mobile::service::remote::ConnectionImpl::Dependencies{bus, client, aliases, addresses, software, monitor,
                                                              {kUserName, kPassword}, [] { return true; }});
}

// Subscriptions end before the connection goes, so nothing is recorded while it is being
// destroyed.
void DemoServiceTest::TearDown() {
    subscriptions_.clear();
    connection.reset();
}

void DemoServiceTest::listen(std::initializer_list<const char*> types) {
    for (const char* type : types) {
        subscriptions_.push_back(bus.subscribe(type, [this](Event& event) {
            // A cast to a reference throws std::bad_cast on an event of another class, so only
            // types sent as ServiceResponseEvent may be listened to.
            auto& answer = dynamic_cast<mobile::service::events::ServiceResponseEvent&>(event);
            heard.emplace_back(event.type(), answer.response);
        }));
    }
}

bool DemoServiceTest::runUntil(const std::function<bool()>& done) {
    return test_support::turnUntil(loop, client, done);
}

std::size_t DemoServiceTest::heardCount(const std::string& type) const {
    std::size_t n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& [t, response] : heard) n += t == type;
    return n;
}

std::shared_ptr<const Response> DemoServiceTest::next(const std::string& type) {
    // If two answers of this type were already taken, wanted is 3, and the wait ends at once when
    // a third has been heard earlier.
    std::size_t wanted = taken_[type] + 1;
    if (!runUntil([&] { return heardCount(type) >= wanted; })) {
        ADD_FAILURE() << "no answer " << type;
        // The count in taken_ stays as it was, so a later call waits for the same answer again.
        return nullptr;
    }
    taken_[type] = wanted;
    // Other types may lie in between, so the scan counts matches only and stops at the wanted one.
    std::size_t seen = 0;
    for (const auto& [t, response] : heard) {
        if (t == type && ++seen == wanted) return response;
    }
    return nullptr;
}

long long DemoServiceTest::loggedInCustomer(const std::string& email, const std::string& password) {
    AmfMessage answer = call("addCustomerRecord",
                             {kUserGroup, 1,
                              Value::object({{"EMAIL", email}, {"PASS_WORD", password}, {"FIRST_NAME", "Ida"},
                                             {"LAST_NAME", "Moss"}})});
    // EXPECT rather than ASSERT, since gtest's fatal assertions can't be used in a function that
    // returns a value.
    EXPECT_EQ(answer.target, "/1/onResult") << answer.body.toJsonText();
    long long id = answer.body["customer"]["id"].toInt64();
    // Customer and session are set together, so services reading the account see both from the
    // same answer.
    account.current = std::make_shared<mobile::model::domain::Customer>(static_cast<int32_t>(id), email);
    account.session = answer.body["customer"]["session_id"].toString();
    return id;
}

}  // namespace demo_tests
