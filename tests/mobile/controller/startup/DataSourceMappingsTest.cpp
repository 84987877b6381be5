// The account and retailer data sources in a composed context: their
// requests reach the account and generic services through the running
// mappings, and the answers come back to the sources.
#include "mobile/model/dataSources/AccountSources.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/service/events/GenericServiceEvent.h"
#include "mobile/service/remote/AccountService.h"
#include "mobile/service/remote/GenericService.h"
#include "mobile/controller/startup/StartupFixture.h"

namespace mobile_test {
namespace {

using mobile::service::events::AccountServiceResponseEvent;
using mobile::service::events::GenericServiceEvent;
using mobile::service::remote::Response;
using mobile::service::remote::ResponseError;
using mobile::service::remote::ResponseFault;
using platform::Value;
using Lines = std::vector<std::string>;
namespace sources = mobile::model::dataSources;

// The calls the sources' commands make, logged; everything else is unused here.
struct AccountCalls : mobile::service::remote::AccountService {
    // One log is shared by both doubles and the fixture's callbacks, so requests and answers stand
    // in a single list in the order they happened.
    std::shared_ptr<Lines> log;
    void login(const std::string&, const std::string&, const Value&) override {}
    void autoLogin(const std::string&, const std::string&, const Value&) override {}
    void restoreSession(const std::string&, const std::string&) override {}
    void loginGuest(const std::string&) override {}
    void restoreGuestSession(const std::string&) override {}
    void register_(const Value&) override {}
    void registerGuest(Value) override {}
    void convertGuestToCustomer(const std::string&, const std::string&, const std::string&, int) override {}
    void validateSession() override {}
    void updateCustomer(const Value&) override {}
    void updatePassword(const std::string&, const std::string&) override {}
    void requestForgottenPasswordEmail(const std::string&) override {}
    void createAddress(const Value&) override {}
    void updateAddress(const Value&) override {}
    // Only notes the request and gives no answer. The test sends the answer itself through
    // answer(), which lets it check the state in between.
    void loadAddresses() override { log->push_back("loadAddresses"); }
    void loadOrders() override { log->push_back("loadOrders"); }
    void createAlbum(const std::string&) override {}
    void loadAlbums() override {}
    void refreshAlbums() override {}
    void addEvent(const std::string&) override {}
    void checkImagesAvailability(const std::vector<long long>&) override {}
    void checkImagesUploadStatus(const std::vector<long long>&) override {}
    void convertFacebookToken(const std::string&, mobile::service::remote::ResponseHandler,
                              mobile::service::remote::ResponseHandler) override {}
};

struct GenericCalls : mobile::service::remote::GenericService {
    using Token = mobile::service::remote::RequestTokenPtr;
    std::shared_ptr<Lines> log;
    Token getRetailers() override {
        log->push_back("getRetailers");
        // No request is started, so there is no token to give back.
        return nullptr;
    }
    Token validateCode(const std::string&) override { return nullptr; }
    Token getLanguages() override { return nullptr; }
    Token getTranslations(int) override { return nullptr; }
    Token getSkins(int) override { return nullptr; }
};

// Runs a started context with the two remote services replaced by logging doubles. load() sends a
// source's request towards them, answer() plays the backend's reply, and take() reads what was
// logged in between.
class DataSourceMappings : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        build();
        invoke();
        auto& in = app->context()->injector();
        auto account = std::make_shared<AccountCalls>();
        account->log = log;
        auto generic = std::make_shared<GenericCalls>();
        generic->log = log;
        // Replaced after the start-up run and before a test loads a source, so the requests made
        // by the tests end in the log and not at the backend.
        in.mapValue<mobile::service::remote::AccountService>(account);
        in.mapValue<mobile::service::remote::GenericService>(generic);
    }
    template <class Source>
    void load(const char* name) {
        auto source = app->context()->injector().get<Source>();
        source->synchronize();
        // The callback can run long after load() has returned, when answer() dispatches. It keeps
        // name as a bare pointer, so callers must pass a string that lives on, such as a literal.
        source->load(mobile::ui::makeLoadCallback([this, name](const mobile::ui::DataList& d,
                                                               const mobile::ui::ErrorLocale& e) {
            // A list, even an empty one, counts as success and logs its size, as in "orders got
            // 2"; no list logs the error key, as in "retailers failed
            // genericProblemDownloadingData".
            log->push_back(std::string(name) + (d ? " got " + std::to_string(d.size()) : " failed " + e.value_or("")));
        }));
    }
    template <class E>
    void answer(const char* type, Value result, bool fault = false) {
        // A response carries either a result or a fault. With fault set, the given result is
        // ignored and a connection error takes its place; otherwise the fault pointer stays null.
        auto response = std::make_shared<const Response>(
            "m", nullptr, Value::array(), fault ? Value() : std::move(result),
            fault ? std::make_shared<const ResponseFault>(ResponseError::CONNECTION_ERROR()) : nullptr);
        dispatch<E>(type, response);
    }
    // Empties the list in place and returns the old lines. The shared object itself stays the
    // same, so the doubles go on writing to the log the fixture reads.
    Lines take() { return std::exchange(*log, {}); }

    std::shared_ptr<Lines> log = std::make_shared<Lines>();
};

TEST_F(DataSourceMappings, TheOrdersSourcesRequestReachesTheAccountServiceAndItsAnswerTheSource) {
    load<sources::OrdersSource>("orders");
    // Only the request is there: the source must not call back before an answer has come.
    EXPECT_EQ(take(), Lines{"loadOrders"});
    answer<AccountServiceResponseEvent>(AccountServiceResponseEvent::GET_ORDERS_RESPONSE,
                                        Value::array({Value::object({{"order_id", 5001}}), Value::object({})}));
    EXPECT_EQ(take(), Lines{"orders got 2"});
}

TEST_F(DataSourceMappings, TheAddressRequestReachesTheAccountService) {
    // Asks through the interface that the sources use, with the request's name, so no address
    // source is needed to test the mapping.
    app->context()->injector().get<sources::IAccountSourceServices>()->requestAccountData("getAddressesRequested");
    EXPECT_EQ(take(), Lines{"loadAddresses"});
}

TEST_F(DataSourceMappings, TheRetailersSourcesRequestReachesTheGenericServiceAndAFailureAnswersTheSource) {
    load<sources::RetailersSource>("retailers");
    EXPECT_EQ(take(), Lines{"getRetailers"});
    answer<GenericServiceEvent>(GenericServiceEvent::GET_RETAILERS_FAILURE, Value(), true);
    EXPECT_EQ(take(), Lines{"retailers failed genericProblemDownloadingData"});
    // Loading again after the failure must send a new request; a source that kept the failed state
    // would log no second "getRetailers".
    load<sources::RetailersSource>("retailers");
    answer<GenericServiceEvent>(GenericServiceEvent::GET_RETAILERS_RESPONSE,
                                Value::array({Value::object({{"userGroupId", 4711}, {"name", "Demo"}})}));
    // Nothing was taken between the second load and its answer, so both lines come out together,
    // the request first.
    EXPECT_EQ(take(), (Lines{"getRetailers", "retailers got 1"}));
}

}  // namespace
}  // namespace mobile_test
