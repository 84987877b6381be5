/*
 * Drives the localisation commands through the bus and checks what they leave in the database, the
 * downloaded files, the application language and the current texts. An update answer is stored,
 * written to a file and then loaded, while a request or a ready record enters at the loading step.
 * The tests tell the sources of a text apart by giving each a different word for "hello". Default
 * texts are installed in SetUp and show through wherever the current texts lack a key.
 */
#include "mobile/controller/stock/LocalizationCommands.h"

#include <gtest/gtest.h>

#include "mobile/controller/stock/LocaleStockFixture.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/local/LocalPersistenceEvent.h"

namespace d = mobile::model::domain;
namespace fs = std::filesystem;
using common::util::io::FileUtil;
using mobile::controller::stock::LocalizationCreateCommand;
using mobile::service::events::UpdateServiceResponseEvent;
using mobile::service::local::LocalPersistenceEvent;
using mobile::service::local::Records;
using platform::Value;

namespace {

class LocalizationCommandsTest : public stock_test::LocaleStockTest {
protected:
    void SetUp() override {
        LocaleStockTest::SetUp();
        mobile::controller::stock::mapLocalizationCommands(commands);
        listen({LocalPersistenceEvent::LOCAL_LOCALIZATION_UPDATED, "stockLocalizationUpdated",
                "getLocalizationFailure"});
        // The defaults come as an object with a "values" list, whereas the texts in answers and
        // locale files are bare lists of pairs. After this, "hello" gives "Hello" until other
        // texts are applied.
        manager->init(R"({"values": [["hello", "Hello"], ["bye", "Bye"]]})");
    }
    // The language travels as a string, as the command has to parse it itself. The rows hold the
    // whole text file as one JSON string in their first element.
    void respond(std::optional<std::string> language, Value rows, int version) {
        bus->dispatchEvent(std::make_shared<UpdateServiceResponseEvent>(
            UpdateServiceResponseEvent::GET_LOCALIZATION_RESPONSE, std::move(rows), version, std::move(language)));
    }
    // With a record, the event is the one that announces a stored localisation, so loading starts
    // at once from that record; without one, the stored localisation has to be looked up first.
    void request(std::optional<Records> record = std::nullopt, std::optional<std::string> text = std::nullopt) {
        // Testing record beside std::move(record) is fine here: the move only casts, and the
        // contents are taken inside make_shared, after the event type has been chosen.
        bus->dispatchEvent(std::make_shared<LocalPersistenceEvent>(
            record ? LocalPersistenceEvent::LOCAL_LOCALIZATION_UPDATED : LocalPersistenceEvent::LOCAL_LOCALIZATION_REQUESTED,
            std::move(record), std::move(text)));
        until("stockLocalizationUpdated");
    }
    std::optional<std::string> text(std::string_view key) { return engine->getLocalizedText(key, {}); }
    // For id 3 this is storage/locale/locale_3.json under the temporary folder, matching the
    // storage directory the fixture gives the properties.
    fs::path downloaded(int id) { return tmp / "storage/locale" / ("locale_" + std::to_string(id) + ".json"); }
    // Duplicates are kept, so a second row for a language would show up as {3, 3}.
    std::vector<int> storedLanguages() {
        std::vector<int> ids;
        for (const auto& l : read<d::Localization>()) ids.push_back(l->languageRemoteId);
        return ids;
    }
};

TEST_F(LocalizationCommandsTest, AnAnswerForAnotherLanguageIsStoredWrittenAndAppliedAsThatLanguage) {
    // The application language differs from the answer's, so the single entry 3 in changes proves
    // that the command switched it.
    properties->language = -1;
    respond("3", Value::array({R"([["hello", "Hallo"]])"}), 7);
    until("stockLocalizationUpdated");
    // The loading command runs inside the announcement, before this test hears it.
    EXPECT_EQ(heard, (std::vector<std::string>{"stockLocalizationUpdated", "localLocalizationUpdated"}));
    EXPECT_EQ(storedLanguages(), (std::vector<int>{3}));
    EXPECT_EQ(storedVersion("Localization_3"), 7);
    EXPECT_EQ(FileUtil::readUTFBytes(downloaded(3)), R"([["hello", "Hallo"]])");
    EXPECT_EQ(properties->changes, (std::vector<int32_t>{3}));
    EXPECT_EQ(text("hello"), "Hallo");
    EXPECT_EQ(text("bye"), "Bye");  // from the default texts
    ASSERT_TRUE(stock->localization());
    EXPECT_EQ(stock->localization()->languageRemoteId, 3);
    EXPECT_FALSE(stock->localization()->getIsInvalid());

    // A second answer for the language keeps its one row.
    heard.clear();
    // heard was cleared first, since until() would otherwise return on the earlier announcement
    // before this answer was handled.
    respond("3", Value::array({R"([["hello", "Moin"]])"}), 8);
    until("stockLocalizationUpdated");
    EXPECT_EQ(storedLanguages(), (std::vector<int>{3}));
    EXPECT_EQ(storedVersion("Localization_3"), 8);
    EXPECT_EQ(text("hello"), "Moin");
}

TEST_F(LocalizationCommandsTest, AnAbsentTextIsWrittenAsAnEmptyFileAndEmptiesTheCurrentTexts) {
    properties->language = 2;
    // No row means no text. The file is still written, empty, and "hello" falls back to the
    // default "Hello".
    respond("2", Value::array(), 1);
    until("stockLocalizationUpdated");
    EXPECT_EQ(FileUtil::readUTFBytes(downloaded(2), std::nullopt), "");
    EXPECT_EQ(text("hello"), "Hello");
    EXPECT_TRUE(logged("Invalid JSON parse input.") || logged("no localization content"));
}

// The id names a file: only a decimal integer is taken, and what waits still ends.
TEST_F(LocalizationCommandsTest, ALanguageValueThatIsNoIntegerIsRefused) {
    // Covers a missing and an empty value, letters, trailing and leading characters, a fraction, a
    // path that would leave the locale folder, hex notation, and 2147483648, which is one above
    // the largest 32-bit integer.
    const std::vector<std::optional<std::string>> refused = {
        std::nullopt, "", "abc", "3x", " 3", "3.0", "../3", "2147483648", "0x10"};
    std::string description;
    // The cast relies on this event type being dispatched as an UpdateServiceFailureEvent, which
    // carries the fault.
    subscriptions.push_back(bus->subscribe("getLocalizationFailure", [&](platform::Event& e) {
        description = static_cast<mobile::service::events::UpdateServiceFailureEvent&>(e).fault->description();
    }));
    for (const auto& value : refused) {
        heard.clear();
        description.clear();
        respond(value, Value::array({R"([["hello", "X"]])"}), 2);
        until("getLocalizationFailure");
        EXPECT_EQ(heard, (std::vector<std::string>{"getLocalizationFailure"})) << value.value_or("(none)");
        EXPECT_EQ(description, "The language id is not an integer");
    }
    EXPECT_TRUE(storedLanguages().empty());
    EXPECT_FALSE(fs::exists(tmp / "storage/locale"));
    // The accepted side of the limits: a sign is allowed, and 2147483647 is the last value that
    // fits.
    EXPECT_EQ(LocalizationCreateCommand::languageIdOf("-1"), -1);
    EXPECT_EQ(LocalizationCreateCommand::languageIdOf("2147483647"), 2147483647);
}

TEST_F(LocalizationCommandsTest, AFailedCommitStillAppliesTheTextsButRecordsNoVersion) {
    // Only the Localization table refuses inserts, so the missing version below follows from the
    // failed commit and not from a block on the version table. File and texts don't depend on that
    // commit.
    refuseInserts("Localization");
    properties->language = 5;
    respond("5", Value::array({R"([["hello", "Hej"]])"}), 4);
    until("stockLocalizationUpdated");
    EXPECT_EQ(text("hello"), "Hej");
    EXPECT_TRUE(fs::exists(downloaded(5)));
    EXPECT_FALSE(versions->hasLocalVersion("Localization", "5"));
    EXPECT_FALSE(storedVersion("Localization_5").has_value());
}

TEST_F(LocalizationCommandsTest, AStoredRecordAloneReadsTheBuiltInCopyWhenNothingWasDownloaded) {
    // Placed in the application folder set by the fixture, where the built-in copies are looked
    // for. Loading it also writes a copy to the storage folder.
    tmp.write("app/assets/bundle/locale/locale_4.json", R"([["hello", "Ciao"]])");
    request(Records{std::make_shared<d::Localization>(4)});
    EXPECT_EQ(text("hello"), "Ciao");
    EXPECT_EQ(FileUtil::readUTFBytes(downloaded(4)), R"([["hello", "Ciao"]])");
    EXPECT_FALSE(stock->localization()->getIsInvalid());
    EXPECT_EQ(properties->language, 4);
}

TEST_F(LocalizationCommandsTest, ARecordWithoutAnyFileIsInvalidAndFallsBackToTheDefaults) {
    // Without "Old" in place first, reading "Hello" afterwards could not show that the current
    // texts were really dropped.
    manager->update(R"([["hello", "Old"]])");
    request(Records{std::make_shared<d::Localization>(6)});
    EXPECT_TRUE(stock->localization()->getIsInvalid());
    EXPECT_EQ(text("hello"), "Hello");
    EXPECT_TRUE(logged("Something went wrong, no localization content"));
}

TEST_F(LocalizationCommandsTest, NoStoredLocalizationGivesAnInvalidOneAndLeavesTheTexts) {
    // The counterpart of the test above: with no record at all, the texts in use stay, so "Old"
    // survives, while the stock gets an invalid localisation for language 9.
    manager->update(R"([["hello", "Old"]])");
    properties->language = 9;
    request();
    EXPECT_TRUE(logged("Something went wrong ...localizations empty applicationProperties.languageId=9"));
    ASSERT_TRUE(stock->localization());
    EXPECT_EQ(stock->localization()->languageRemoteId, 9);
    EXPECT_TRUE(stock->localization()->getIsInvalid());
    EXPECT_EQ(text("hello"), "Old");
}

TEST_F(LocalizationCommandsTest, TheStartUpLoadAppliesTheStoredLanguagesDownloadedFile) {
    properties->language = 2;
    respond("2", Value::array({R"([["hello", "Hola"]])"}), 1);
    until("stockLocalizationUpdated");
    // Overwrites the texts in memory, so "Hola" can only return by way of the stored row and its
    // file.
    manager->update(R"([["hello", "Other"]])");
    heard.clear();
    request();
    EXPECT_EQ(text("hello"), "Hola");
    EXPECT_EQ(stock->localization()->languageRemoteId, 2);
    // A positive id shows the record was read from the database rather than made on the spot.
    EXPECT_GT(stock->localization()->id, 0);
}

TEST_F(LocalizationCommandsTest, GenericTextsApplyUnderAnUnstoredLocalizationOfTheApplicationLanguage) {
    properties->language = 8;
    // No until() follows: the texts are expected to be applied before dispatchEvent returns, with
    // nothing written to the store.
    bus->dispatchEvent(std::make_shared<LocalPersistenceEvent>(LocalPersistenceEvent::GENERIC_LOCALIZATION_UPDATED,
                                                               std::nullopt, R"([["hello", "Salut"]])"));
    EXPECT_EQ(text("hello"), "Salut");
    ASSERT_TRUE(stock->localization());
    EXPECT_EQ(stock->localization()->languageRemoteId, 8);
    EXPECT_FALSE(stock->localization()->hasBeenPersisted());
    EXPECT_TRUE(storedLanguages().empty());
}

}  // namespace
