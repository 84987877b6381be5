/*
 * Checks how a request for retailer data on the bus turns into one service call and one
 * announcement of the result. The test dispatches the request, the counting fake service takes the
 * call, and the test then dispatches the service's response or failure itself. What the command
 * announces is written down as text and compared. The bus and the service are mapped before the
 * commands, and the bus is the only way an answer reaches them.
 */
#include "mobile/module/retailers/DownloadRetailerDataCommand.h"

#include <gtest/gtest.h>

#include "mobile/model/events/RetailerSelectEvent.h"
#include "mobile/service/events/GenericServiceEvent.h"
#include "mobile/service/remote/GenericService.h"
#include "platform/framework/Injector.h"

namespace {

using mobile::model::events::RetailerSelectEvent;
using mobile::service::events::GenericServiceEvent;
using mobile::service::remote::Response;
using mobile::service::remote::ResponseError;
using mobile::service::remote::ResponseFault;
using platform::Value;

// Counts the calls to getRetailers() and returns no token, since answers arrive over the bus; the
// remaining overrides are there only because the interface requires them.
struct Retailers : mobile::service::remote::GenericService {
    using Token = mobile::service::remote::RequestTokenPtr;
    int asked = 0;
    Token getRetailers() override {
        ++asked;
        return nullptr;
    }
    Token validateCode(const std::string&) override { return nullptr; }
    Token getLanguages() override { return nullptr; }
    Token getTranslations(int) override { return nullptr; }
    Token getSkins(int) override { return nullptr; }
};

struct DownloadRetailerData : ::testing::Test {
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    std::shared_ptr<Retailers> service = std::make_shared<Retailers>();
    platform::Injector injector;
    platform::CommandMap commands{*bus, injector};
    std::vector<std::string> heard;
    std::vector<platform::Subscription> subs;

    DownloadRetailerData() {
        injector.mapValue(bus);
        injector.mapValue<mobile::service::remote::GenericService>(service);
        mobile::module::retailers::mapRetailerDataCommands(commands);
        for (const char* type : {RetailerSelectEvent::RETAILERS_INFO_DOWNLOADED,
                                 RetailerSelectEvent::RETAILER_INFO_DOWNLOAD_ERROR})
            subs.push_back(bus->subscribe(type, [this](platform::Event& e) {
                const auto& answer = dynamic_cast<const RetailerSelectEvent&>(e);
                std::string line = e.type();
                // Keeps a missing list apart from an empty one: the colon is written only when
                // there is a list, so an empty list reads "retailersInfoDownloaded:" and a missing
                // one has no colon.
                if (answer.retailers) {
                    line += ":";
                    for (const auto& r : *answer.retailers) line += " " + std::to_string(r->userGroupRemoteId);
                }
                heard.push_back(line);
            }));
    }
    void ask() { bus->dispatchEvent(std::make_shared<RetailerSelectEvent>(RetailerSelectEvent::DOWNLOAD_RETAILER_DATA)); }
    // With fault set, the result passed in is ignored: the response carries an empty value and a
    // connection error instead.
    void answer(const char* type, Value result, bool fault = false) {
        bus->dispatchEvent(std::make_shared<GenericServiceEvent>(
            type, std::make_shared<const Response>(
                      "r", nullptr, Value(), fault ? Value() : std::move(result),
                      fault ? std::make_shared<const ResponseFault>(ResponseError::CONNECTION_ERROR()) : nullptr)));
    }
};

// In the first case the entry without a userGroupId is dropped while the one without a name stays,
// leaving 4711 and 12. A single object in place of a list still counts as downloaded, but without
// retailers.
TEST_F(DownloadRetailerData, EachAnswerEndsOneRequest) {
    struct Case {
        const char* name;
        const char* type;
        Value result;
        bool fault;
        std::string expected;
    };
    const Case cases[] = {
        {"valid retailers only", GenericServiceEvent::GET_RETAILERS_RESPONSE,
         Value::array({Value::object({{"userGroupId", 4711}, {"name", "Demo"}}), Value::object({{"name", "No group"}}),
                       Value::object({{"userGroupId", 12}})}),
         false, "retailersInfoDownloaded: 4711 12"},
        {"an empty list", GenericServiceEvent::GET_RETAILERS_RESPONSE, Value::array(), false,
         "retailersInfoDownloaded:"},
        {"no list", GenericServiceEvent::GET_RETAILERS_RESPONSE, Value::object({{"userGroupId", 4711}}), false,
         "retailersInfoDownloaded"},
        {"a failure", GenericServiceEvent::GET_RETAILERS_FAILURE, Value(), true, "retailerInfoDownloadError"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        // The cases share one fixture and the counter is never reset, so each case compares with
        // the count it started from.
        const int before = service->asked;
        ask();
        EXPECT_EQ(service->asked, before + 1);
        answer(c.type, c.result, c.fault);
        // The command has let go: a second answer reaches nobody.
        answer(c.type, c.result, c.fault);
        EXPECT_EQ(heard, (std::vector<std::string>{c.expected}));
    }
}

// Each request has its own listener for the answer, so a single response ends both and is
// announced twice.
TEST_F(DownloadRetailerData, TwoRequestsUnderWayAreEachAnswered) {
    ask();
    ask();
    answer(GenericServiceEvent::GET_RETAILERS_RESPONSE, Value::array({Value::object({{"userGroupId", 7}})}));
    EXPECT_EQ(heard, (std::vector<std::string>{"retailersInfoDownloaded: 7", "retailersInfoDownloaded: 7"}));
}

}  // namespace
