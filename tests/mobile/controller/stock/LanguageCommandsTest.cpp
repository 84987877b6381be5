/*
 * Checks which language is picked from a list and what the pick sets off: the stored rows, the
 * language property, the order of events and a reload of texts. The table test calls choose
 * directly. The fixture tests send a service response or the start-up request over the bus and
 * compare the events heard, using the waiting, settings and properties of LocaleStockTest. Since
 * heard collects over a whole test, it is cleared before a second round.
 */
#include "mobile/controller/stock/LanguageCommands.h"

#include <gtest/gtest.h>

#include "mobile/controller/stock/LocaleStockFixture.h"
#include "mobile/controller/stock/LocalizationCommands.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/local/LocalPersistenceEvent.h"

namespace d = mobile::model::domain;
using mobile::controller::stock::LanguagesRetrieveCommand;
using mobile::service::events::UpdateServiceResponseEvent;
using mobile::service::local::LocalPersistenceEvent;
using platform::Value;

namespace {

// The name is derived from the id, such as "L2" for 2, so a row needs only its id and default
// flag.
Value languageRow(int id, bool isDefault) {
    return Value::object({{"language_id", id}, {"language", "L" + std::to_string(id)}, {"default_lang", isDefault}});
}

std::shared_ptr<d::Language> language(int id, bool isDefault) {
    return std::make_shared<d::Language>("L" + std::to_string(id), isDefault, id);
}

// Which language is chosen, and whether the missing one is warned about.
TEST(LanguageChoice, FollowsTheRetailerDefaultOrTheApplicationLanguage) {
    using common::util::logging::Log;
    // The warning can only be observed in the log history, so recording has to be on before the
    // first call.
    Log::setRecordingHistory(true);
    struct Case {
        const char* name;
        std::vector<std::pair<int, bool>> list;
        bool followDefault;
        int32_t applicationId;
        int expected;  // 0: none chosen
        bool warned;
    };
    // When the default is followed the application id plays no part: with defaults 3 and 4 and id
    // 4, the first default, 3, still wins. Otherwise a listed id is kept, and an unlisted one such
    // as 7 falls back to the default with a warning. The id -1 falls back silently. With no
    // default to fall back on, nothing is chosen, and an empty list does not warn.
    const std::vector<Case> cases = {
        {"default followed over the stored language", {{1, false}, {2, true}}, true, 1, 2, false},
        {"customer's language kept", {{1, false}, {2, true}}, false, 1, 1, false},
        {"a gone language falls back with a warning", {{1, false}, {2, true}}, false, 7, 2, true},
        {"-1 names the default without a warning", {{1, false}, {2, true}}, false, -1, 2, false},
        {"first of two defaults", {{3, true}, {4, true}}, true, 4, 3, false},
        {"no default and a gone language", {{1, false}}, false, 9, 0, true},
        {"an empty list", {}, true, 1, 0, false},
    };
    for (const auto& c : cases) {
        auto list = std::make_shared<std::vector<std::shared_ptr<d::Language>>>();
        for (auto [id, isDefault] : c.list) list->push_back(language(id, isDefault));
        // Cleared for each case, so a warning from an earlier case is not counted for this one.
        Log::clearHistory();
        const auto chosen = LanguagesRetrieveCommand::choose(list, c.followDefault, c.applicationId);
        // No choice is written as 0, so a case must not use 0 as a real language id.
        EXPECT_EQ(chosen ? chosen->getRemoteId() : 0, c.expected) << c.name;
        bool warned = false;
        for (const auto& line : Log::lines())
            warned = warned || line.message.find("Selected language does not exist, changing language to the "
                                                 "default user group language") != std::string::npos;
        EXPECT_EQ(warned, c.warned) << c.name;
    }
    Log::clearHistory();
}

class LanguageCommandsTest : public stock_test::LocaleStockTest {
protected:
    void SetUp() override {
        LocaleStockTest::SetUp();
        mobile::controller::stock::mapLanguageCommands(commands);
        listen({LocalPersistenceEvent::LOCAL_LANGUAGES_UPDATED, "stockLanguagesUpdated", "stockLanguagesVerified",
                LocalPersistenceEvent::LOCAL_LOCALIZATION_UPDATED, LocalPersistenceEvent::LOCAL_LOCALIZATION_REQUESTED});
        // Copies the language at the moment the verified event is dispatched. Reading it after the
        // test has settled could not show that the id changed before that event.
        subscriptions.push_back(bus->subscribe("stockLanguagesVerified", [this](platform::Event&) {
            languageWhenVerified = properties->language;
        }));
    }
    // Returns once the verified event has been heard, so a second call in the same test needs
    // heard cleared first or it would be satisfied by the old entry.
    void respondLanguages(Value rows, int version) {
        bus->dispatchEvent(std::make_shared<UpdateServiceResponseEvent>(UpdateServiceResponseEvent::GET_LANGUAGES_RESPONSE,
                                                                        std::move(rows), version));
        until("stockLanguagesVerified");
    }

    int32_t languageWhenVerified = 0;
};

// No setting keeps the customer's language here, so the default 2 replaces the stored 1, and the
// single entry in changes shows that it was set just once.
TEST_F(LanguageCommandsTest, AnsweredLanguagesAreStoredChosenFromAndVerifiedAfterTheIdChanged) {
    properties->language = 1;
    respondLanguages(Value::array({languageRow(1, false), languageRow(2, true)}), 5);
    // The commands run inside the announcement, before this test's listener hears it.
    EXPECT_EQ(heard, (std::vector<std::string>{"stockLanguagesUpdated", "stockLanguagesVerified",
                                               "localLanguagesUpdated"}));
    EXPECT_EQ(properties->changes, (std::vector<int32_t>{2}));
    EXPECT_EQ(languageWhenVerified, 2);
    ASSERT_TRUE(stock->languages());
    EXPECT_EQ(stock->languages()->size(), 2u);
    EXPECT_EQ(read<d::Language>().size(), 2u);
    EXPECT_EQ(storedVersion("Language"), 5);
}

// The first response only puts language 4 in the database and makes it current. The load then
// finds 4 again, so the property is not written, and the chain goes on to request the texts
// instead of announcing updated languages.
TEST_F(LanguageCommandsTest, TheStartUpLoadReadsTheStoredLanguagesAndGoesOnToTheTexts) {
    respondLanguages(Value::array({languageRow(4, true)}), 2);
    heard.clear();
    properties->changes.clear();
    bus->dispatchEvent(std::make_shared<LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_LANGUAGES_REQUESTED));
    until("localLocalizationRequested");
    EXPECT_EQ(heard, (std::vector<std::string>{"stockLanguagesUpdated", "stockLanguagesVerified",
                                               "localLocalizationRequested"}));
    EXPECT_TRUE(properties->changes.empty());
    ASSERT_TRUE(stock->languages());
    EXPECT_EQ(stock->languages()->front()->getRemoteId(), 4);
}

TEST_F(LanguageCommandsTest, LoadedTextsOfALanguageNoLongerChosenAreReloadedOnlyThen) {
    // With this setting at "false" the customer's language 1 is kept although 2 is the default, so
    // the texts loaded for 1 still fit and no reload follows.
    settings->save("LanguageCustomerSelect", "false");
    properties->language = 1;
    stock->setLocalization(std::make_shared<d::Localization>(1));
    respondLanguages(Value::array({languageRow(1, false), languageRow(2, true)}), 3);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "localLocalizationUpdated"), 0);
    EXPECT_FALSE(logged("Reload localization data."));

    heard.clear();
    // Language 1 has left the list, so the choice falls to 2 and the loaded texts no longer match.
    // The reload shows up as localLocalizationUpdated, inside the outer languages announcement
    // that is heard last.
    respondLanguages(Value::array({languageRow(2, true)}), 4);
    EXPECT_EQ(heard, (std::vector<std::string>{"stockLanguagesUpdated", "stockLanguagesVerified",
                                               "localLocalizationUpdated", "localLanguagesUpdated"}));
    EXPECT_TRUE(logged("Reload localization data. Current language no longer supported."));
    EXPECT_EQ(properties->language, 2);
}

}  // namespace
