// The language change in its two ways, on the real local database, data
// versions and file layout: a generic build's translations (cached for the
// run, or fetched), a retailer build's stored localisation (read without
// the network when its version is current and its file is there) or a
// download through the stock pipeline; and refused language ids.
#include "mobile/module/language/LanguageCommands.h"

#include <gtest/gtest.h>

#include "mobile/controller/stock/LocaleStockFixture.h"
#include "mobile/model/domain/Language.h"
#include "mobile/service/events/GenericServiceEvent.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/remote/GenericLocalizationCache.h"
#include "mobile/service/remote/GenericService.h"
#include "mobile/service/remote/Response.h"
#include "mobile/service/remote/ResponseError.h"
#include "mobile/service/remote/ResponseFault.h"
#include "mobile/service/stock/UpdateServiceRequestEvent.h"

namespace {

namespace d = mobile::model::domain;
using common::util::io::FileUtil;
using mobile::service::events::GenericServiceEvent;
using mobile::service::events::UpdateServiceFailureEvent;
using mobile::service::local::LocalPersistenceEvent;
using mobile::service::remote::Response;
using mobile::service::stock::UpdateServiceRequestEvent;

// Records the translations asked for; answers nothing by itself.
class AskedTranslations : public mobile::service::remote::GenericService {
public:
    // Holds the ids in the order asked and with repeats, so comparing the whole vector also shows
    // that a language already fetched was not asked for again.
    std::vector<int> asked;
    mobile::service::remote::RequestTokenPtr getRetailers() override { return nullptr; }
    mobile::service::remote::RequestTokenPtr validateCode(const std::string&) override { return nullptr; }
    mobile::service::remote::RequestTokenPtr getLanguages() override { return nullptr; }
    // Notes the id and starts no request. The answer comes when a test calls translationArrives,
    // which lets the test choose the order of the answers, or give none.
    mobile::service::remote::RequestTokenPtr getTranslations(int languageId) override {
        asked.push_back(languageId);
        return nullptr;
    }
    mobile::service::remote::RequestTokenPtr getSkins(int) override { return nullptr; }
};

// Turns a language change into two things a test can compare: heard, one line per outcome event on
// the bus, and properties->changes, the language ids put in force. Both are checked as whole
// vectors, so an outcome too many fails a test just as a missing one does.
class LanguageCommandsTest : public stock_test::LocaleStockTest {
protected:
    // The base set-up comes first, since the injector, the commands and the bus are used right
    // after it. The recording service and the cache are mapped before the language commands, so no
    // command can run without them.
    void SetUp() override {
        LocaleStockTest::SetUp();
        injector.mapValue<mobile::service::remote::GenericService>(generic);
        injector.mapValue<mobile::service::remote::GenericLocalizationCache>(cache);
        commands.execute<mobile::module::language::DoLanguageMappingCommand>();
        for (const char* type : {LocalPersistenceEvent::GENERIC_LOCALIZATION_UPDATED,
                                 LocalPersistenceEvent::LOCAL_LOCALIZATION_UPDATED,
                                 UpdateServiceRequestEvent::GET_LOCALIZATION_REQUESTED,
                                 UpdateServiceFailureEvent::GET_LOCALIZATION_FAILURE})
            subscriptions.push_back(bus->subscribe(type, [this](platform::Event& e) { heard.push_back(said(e)); }));
    }
    // "type" and what it carries, as one line.
    static std::string said(platform::Event& e) {
        // Text outranks a record: an event with a dataString gives "type text", one whose first
        // data item is a Localization gives "type record 3", and one with neither gives the bare
        // type. A null or empty data list is not read.
        if (auto* p = dynamic_cast<LocalPersistenceEvent*>(&e)) {
            if (p->dataString) return e.type() + " " + *p->dataString;
            auto record = p->data && !p->data->empty() ? std::dynamic_pointer_cast<d::Localization>(p->data->front()) : nullptr;
            return e.type() + (record ? " record " + std::to_string(record->languageRemoteId) : "");
        }
        // A request without an id leaves the type and a trailing space, so it cannot be mistaken
        // for one that names a language.
        if (auto* r = dynamic_cast<UpdateServiceRequestEvent*>(&e)) return e.type() + " " + r->value.value_or("");
        if (auto* f = dynamic_cast<UpdateServiceFailureEvent*>(&e)) return e.type() + " " + f->fault->description();
        return e.type();
    }
    // Sends the request and returns after the work it set off has had time to run, so tests can
    // compare heard straight afterwards. An empty id is passed on as it is, for the refusal test.
    void change(std::optional<std::string> id) {
        bus->dispatchEvent(std::make_shared<UpdateServiceRequestEvent>(UpdateServiceRequestEvent::CHANGE_LOCALIZATION_REQUESTED,
                                                                       std::move(id)));
        settle();
        // A step run by the main loop may queue another one, hence several turns instead of one.
        // The second settle takes up what those turns have started.
        for (int i = 0; i < 20; ++i) platform::FrameLoop::main().turn(false);
        settle();
    }
    // Plays the backend's answer for the language id. The id travels in the event and not in the
    // response, which is how an answer is matched to its language when several are awaited.
    // Nothing settles here: the tests expect the outcome as soon as the dispatch returns.
    void translationArrives(std::optional<std::string> id, const std::string& text) {
        bus->dispatchEvent(std::make_shared<GenericServiceEvent>(
            GenericServiceEvent::GET_LOCALIZATION_RESPONSE,
            std::make_shared<const Response>("getGenericTranslations", nullptr, platform::Value::array(), text, nullptr),
            std::move(id)));
    }
    // A stored localisation of the language: its record, its version and its file, each as asked.
    void stored(int id, bool record, bool current, bool file) {
        if (record) store->createRecord(std::make_shared<d::Localization>(id));
        // The 3 is the version number, while the language goes in as text in the last argument.
        // That the retailer cases also use language 3 is a coincidence.
        if (current) versions->setVersionNumber("Localization", 3, std::to_string(id));
        if (file) {
            // A failed assertion in a helper ends the helper and not the test: the test is marked
            // as failed but still runs on.
            ASSERT_TRUE(FileUtil::writeUTFBytes(resolver->getLocaleFile(id, false), R"([["hello", "Hallo"]])"));
        }
        settle();
    }

    // The fixture is built anew for every test, so no test starts with ids asked or translations
    // cached by another. The test keeps its own pointers to the objects it maps, to look into them
    // later.
    std::shared_ptr<AskedTranslations> generic = std::make_shared<AskedTranslations>();
    std::shared_ptr<mobile::service::remote::GenericLocalizationCacheImpl> cache =
        std::make_shared<mobile::service::remote::GenericLocalizationCacheImpl>();
};

TEST_F(LanguageCommandsTest, AGenericBuildFetchesATranslationOnceAndTakesItFromTheCacheAfterwards) {
    properties->needsRetailer = true;
    change("4");
    EXPECT_EQ(generic->asked, (std::vector<int>{4}));
    EXPECT_TRUE(heard.empty()) << "the answer comes from the generic service";
    // With the request out and no answer yet, the old language must still be the one in the
    // properties. Setting the new id early would leave it there if the answer failed.
    EXPECT_TRUE(properties->changes.empty()) << "\"language_id\" waits for the texts";

    translationArrives("4", R"({"hello":"Hej"})");
    EXPECT_EQ(heard, (std::vector<std::string>{R"(genericLocalizationUpdated {"hello":"Hej"})"}));
    EXPECT_EQ(properties->changes, (std::vector<int32_t>{4}));

    heard.clear();
    change("4");
    EXPECT_EQ(generic->asked, (std::vector<int>{4})) << "the second time needs no backend";
    EXPECT_EQ(heard, (std::vector<std::string>{R"(genericLocalizationUpdated {"hello":"Hej"})"}));
    // The cached path sets the language again although it is already 4, so the id is recorded
    // twice.
    EXPECT_EQ(properties->changes, (std::vector<int32_t>{4, 4}));
}

// A customer who chooses a language while the texts of the one shown first
// are still on their way reads the language chosen: the earlier answer is
// kept for later, but does not take the choice back.
TEST_F(LanguageCommandsTest, AGenericTranslationAskedBeforeAnotherDoesNotReplaceTheLaterChoice) {
    properties->needsRetailer = true;
    change("1");
    change("2");
    // The second request goes out although the first is unanswered; a pending fetch does not block
    // a new choice.
    EXPECT_EQ(generic->asked, (std::vector<int>{1, 2}));
    translationArrives("2", R"({"hello":"Bonjour"})");
    // The answers arrive in the reverse order. The one for 2 matches the latest choice and takes
    // effect; the one for 1 comes too late, so it goes into the cache without an event or a change
    // of language.
    translationArrives("1", R"({"hello":"Hello"})");
    EXPECT_EQ(heard, (std::vector<std::string>{R"(genericLocalizationUpdated {"hello":"Bonjour"})"}));
    EXPECT_EQ(properties->changes, (std::vector<int32_t>{2}));

    // Clears heard but neither asked nor changes, so the expectations below list the ids of both
    // halves of the test: {1, 2} still asked, {2, 1} put in force.
    heard.clear();
    change("1");
    EXPECT_EQ(generic->asked, (std::vector<int>{1, 2})) << "the earlier answer was kept";
    EXPECT_EQ(heard, (std::vector<std::string>{R"(genericLocalizationUpdated {"hello":"Hello"})"}));
    EXPECT_EQ(properties->changes, (std::vector<int32_t>{2, 1}));
}

TEST_F(LanguageCommandsTest, AFailedGenericTranslationEndsAsALocalizationFailure) {
    // The description given here has to come out again in the failure line, which shows that the
    // fault is handed on and not replaced by another.
    auto fault = std::make_shared<mobile::service::remote::ResponseFault>(
        mobile::service::remote::ResponseError::UNKNOWN_ERROR(), "No network");
    bus->dispatchEvent(std::make_shared<GenericServiceEvent>(
        GenericServiceEvent::GET_LOCALIZATION_FAILURE,
        std::make_shared<const Response>("getGenericTranslations", nullptr, platform::Value::array(), platform::Value(), fault),
        "4"));
    EXPECT_EQ(heard, (std::vector<std::string>{"getLocalizationFailure No network"}));
    EXPECT_TRUE(properties->changes.empty());
}

// One combination of what is on the device and the outcome it must have. The name becomes part of
// the test's name, so it has to be unique and made of letters, digits or underscores.
struct StoredCase {
    const char* name;
    bool record, current, file;
    std::vector<std::string> heard;
    std::vector<int32_t> changes;
};

class RetailerLanguage : public LanguageCommandsTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(RetailerLanguage, AStoredLocalisationIsReadOnlyWhenCurrentWithItsFileElseDownloaded) {
    const auto& c = GetParam();
    stored(3, c.record, c.current, c.file);
    change("3");
    EXPECT_EQ(heard, c.heard);
    EXPECT_EQ(properties->changes, c.changes);
    EXPECT_EQ(generic->asked, std::vector<int>{}) << "a retailer's languages are no generic translations";
    // The version and the file say that the language is stored, yet its record is missing. This
    // contradiction is logged before the download; the other cases make no statement about the
    // log.
    if (c.current && c.file && !c.record) {
        EXPECT_TRUE(logged("There should be a Localization in the DB. Trying to download"));
    }
}

// A single missing piece is enough for a download. With record and version there but no file, the
// request "3" is heard and changes stays empty, because the language is not set before its texts
// are there. With all three, the record is read and 3 is set at once.
INSTANTIATE_TEST_SUITE_P(
    Cases, RetailerLanguage,
    ::testing::Values(StoredCase{"CurrentWithRecordAndFile", true, true, true, {"localLocalizationUpdated record 3"}, {3}},
                      StoredCase{"CurrentWithoutRecord", false, true, true, {"getLocalizationRequested 3"}, {}},
                      StoredCase{"CurrentWithoutFile", true, true, false, {"getLocalizationRequested 3"}, {}},
                      StoredCase{"NotCurrent", true, false, true, {"getLocalizationRequested 3"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The id names a locale file, an entity key and "language_id": only a decimal integer is taken.
TEST_F(LanguageCommandsTest, ALanguageIdThatIsNoIntegerIsRefusedBeforeItNamesAnything) {
    // The refusal has to come before the two ways part, so a generic and a retailer build must
    // give the same failure.
    for (bool generic_build : {false, true}) {
        properties->needsRetailer = generic_build;
        // No id at all, a path that would lead out of the locale directory, a number with a
        // trailing space that a lenient parser would read as 3, and plain text.
        for (const std::optional<std::string>& id : {std::optional<std::string>(), std::optional<std::string>("../3"),
                                                      std::optional<std::string>("3 "), std::optional<std::string>("x")}) {
            heard.clear();
            change(id);
            EXPECT_EQ(heard, (std::vector<std::string>{"getLocalizationFailure The language id is not an integer"}))
                << id.value_or("(none)");
        }
    }
    heard.clear();
    // The id is checked again when an answer arrives, since it would name the cache entry and the
    // language to set. The last lines show that none of the refused ids was asked for, set or
    // cached.
    translationArrives("../4", "{}");
    EXPECT_EQ(heard, (std::vector<std::string>{"getLocalizationFailure The language id is not an integer"}));
    EXPECT_TRUE(generic->asked.empty());
    EXPECT_TRUE(properties->changes.empty());
    EXPECT_FALSE(cache->getTranslation(4));
}

}  // namespace
