#include <gtest/gtest.h>

#include "mobile/module/account/AccountEvents.h"
#include "mobile/module/account/SessionFixture.h"
#include "mobile/module/account/TransientAccountData.h"
#include "mobile/service/stock/translator/ObjectTranslatorImpl.h"
#include "mobile/module/account/HeldOnlineAlbums.h"

namespace account_test {
namespace {

using mobile::module::account::AccountActionAsyncEvent;
using mobile::module::account::LoginSequenceEvent;
using Response = mobile::service::events::AccountServiceResponseEvent;

// The albums as the server lists them; `mobile` marks the upload album.
Value albumList(std::initializer_list<std::pair<int, bool>> albums) {
    Value list = Value::array();
    for (auto [id, mobile] : albums)
        list.asArray().push_back(
            Value::object({{"album_id", id}, {"name", "Album " + std::to_string(id)}, {"is_mobile", mobile ? 1 : 0}}));
    return list;
}

class OnlineAlbumsTest : public SessionTest {
protected:
    OnlineAlbumsTest() {
        injector.mapValue<mobile::service::stock::translator::ObjectTranslator>(
            std::make_shared<mobile::service::stock::translator::ObjectTranslatorImpl>());
        injector.mapValue<mobile::model::transient::OnlineAlbumSource>(source);
        mapModule();
        for (const char* type : {"localAlbumsSaved", "localAlbumsRefreshed", "autoLoginRequest"})
            heard.push_back(bus->subscribe(type, [this](platform::Event& e) { events.push_back(e.type()); }));
        service->onLoadAlbums = [this] { ++albumRequests; };
    }
    // Asks for the albums; the callback's answers are kept.
    void requestAlbums() {
        send<AccountActionAsyncEvent>(AccountActionAsyncEvent::LOAD_ONLINE_ALBUMS,
                                      [this](bool loaded) { outcomes.push_back(loaded); });
    }
    std::vector<int> sourceIds() const {
        std::vector<int> ids;
        for (const auto& album : source->albums()) ids.push_back(album->getRemoteId());
        return ids;
    }

    std::shared_ptr<mobile::module::account::test::HeldOnlineAlbums> source =
        std::make_shared<mobile::module::account::test::HeldOnlineAlbums>();
    int albumRequests = 0;
    std::vector<bool> outcomes;
};

TEST_F(OnlineAlbumsTest, ALoggedInCustomersAlbumsAreLoadedOnceAndTheUploadAlbumPicked) {
    account->setCustomer(storeCustomer(31, "a@example.com", 100, "pw"));
    account->setSessionId("S-1");
    requestAlbums();
    EXPECT_EQ(albumRequests, 1);
    EXPECT_TRUE(outcomes.empty());
    answer(Response::GET_ALBUMS_RESPONSE, albumList({{7, false}, {8, true}, {9, true}}));
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_EQ(sourceIds(), (std::vector<int>{7, 8, 9}));
    EXPECT_TRUE(source->isLoaded());
    ASSERT_TRUE(account->mobileAlbum());
    EXPECT_EQ(account->mobileAlbum()->getRemoteId(), 8);
    EXPECT_EQ(source->albums()[0]->getAlbumSource(), source);
    EXPECT_EQ(events.back(), "localAlbumsSaved");
}

TEST_F(OnlineAlbumsTest, ARememberedPasswordCustomerIsLoggedInFirst) {
    account->setCustomer(storeCustomer(31, "a@example.com", 100, "pw"));
    requestAlbums();
    EXPECT_EQ(std::count(events.begin(), events.end(), "autoLoginRequest"), 1);
    EXPECT_EQ(albumRequests, 0);
    send<LoginSequenceEvent>(LoginSequenceEvent::LOGIN_COMPLETE);
    EXPECT_EQ(albumRequests, 1);
    answer(Response::GET_ALBUMS_RESPONSE, albumList({{7, true}}));
    EXPECT_EQ(outcomes, std::vector<bool>{true});
}

TEST_F(OnlineAlbumsTest, FailuresAnswerFalseOnceAndKeepWhatTheSourceHeld) {
    struct Case {
        const char* name;
        bool password;
        bool failedBefore;
        const char* failingAnswer;  // nullptr: none is awaited
    };
    const Case cases[] = {{"Facebook-only customer, no password", false, false, nullptr},
                          {"last auto-login failed", true, true, nullptr},
                          {"auto-login refused", true, false, Response::ACCOUNT_AUTO_LOGIN_RESPONSE}};
    for (const Case& c : cases) {
        outcomes.clear();
        auto customer = storeCustomer(31, "a@example.com", 100, c.password ? "pw" : "");
        customer->facebookLinked = !c.password;
        customer->facebookAccessToken = c.password ? "" : "token";
        account->setCustomer(customer);
        account->autoLoginError =
            c.failedBefore ? mobile::service::remote::ResponseError::INVALID_USER() : nullptr;
        requestAlbums();
        if (c.failingAnswer)
            answer(c.failingAnswer, Value(), mobile::service::remote::ResponseError::INVALID_USER());
        EXPECT_EQ(outcomes, std::vector<bool>{false}) << c.name;
        EXPECT_EQ(albumRequests, 0) << c.name;
    }
    account->autoLoginError = nullptr;
    account->setSessionId("S-1");
    requestAlbums();
    answer(Response::GET_ALBUMS_RESPONSE, Value(), mobile::service::remote::ResponseError::SESSION_TIMEOUT());
    EXPECT_EQ(outcomes.back(), false);
    EXPECT_TRUE(source->albums().empty());
}

TEST_F(OnlineAlbumsTest, ARefreshReplacesTheAlbumsAndAnUploadAlbumlessListKeepsTheAccountsOne) {
    account->setSessionId("S-1");
    answer(Response::GET_ALBUMS_RESPONSE, albumList({{7, true}, {8, false}}));
    auto firstUploadAlbum = account->mobileAlbum();
    auto dropped = source->albums()[0];
    answer(Response::REFRESH_ALBUMS_RESPONSE, albumList({{9, false}}));
    EXPECT_EQ(sourceIds(), std::vector<int>{9});
    EXPECT_EQ(dropped->getAlbumSource(), nullptr);
    EXPECT_EQ(account->mobileAlbum(), firstUploadAlbum);
    EXPECT_EQ(events.back(), "localAlbumsRefreshed");
    EXPECT_EQ(std::count(events.begin(), events.end(), "localAlbumsSaved"), 1);
}

TEST_F(OnlineAlbumsTest, ACreatedAlbumJoinsTheListedOnesWithoutAReload) {
    answer(Response::GET_ALBUMS_RESPONSE, albumList({{1, true}, {2, false}, {3, false}, {4, false}, {5, false}}));
    int countChanges = 0;
    auto counted = source->countChanged().connect([&] { ++countChanges; });
    injector.get<mobile::module::account::TransientAccountData>()->newAlbumName = "Holidays";
    answer(Response::CREATE_ALBUM_RESPONSE, Value(77));
    ASSERT_EQ(source->albumCount(), 6u);
    EXPECT_EQ(source->albums().back()->name, "Holidays");
    EXPECT_EQ(source->albums().back()->getExternalId(), std::optional<std::string>("77"));
    EXPECT_EQ(countChanges, 1);
    EXPECT_EQ(albumRequests, 0);
    // A failed creation changes nothing.
    answer(Response::CREATE_ALBUM_RESPONSE, Value(), mobile::service::remote::ResponseError::UNKNOWN_ERROR());
    EXPECT_EQ(source->albumCount(), 6u);
}

}  // namespace
}  // namespace account_test
