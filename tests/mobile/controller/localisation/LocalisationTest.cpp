/*
 * Checks how locale JSON becomes dictionaries of keys and texts, and how a key with parameters
 * becomes display text. The manager parses a text and hands it to the engine, init filling the
 * default dictionary and update the current one, and lookups then go to that same engine. Each
 * fixture test gets a new manager and engine, while the log history is shared and has to be
 * cleared. The closing tests read the shipped default file and check that keys are unique and that
 * messages have texts with the expected placeholders.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>

#include <memory>
#include <string>
#include <vector>

#include "common/util/io/FileUtil.h"
#include "common/util/logging/Log.h"
#include "mobile/controller/localisation/LocalizableAsset.h"
#include "mobile/controller/localisation/LocalizationManagerImpl.h"
#include "mobile/controller/localisation/LocalizedAssetResolverImpl.h"
#include "mobile/controller/localisation/ParamsLocale.h"
#include "mobile/controller/localisation/ReadableAsset.h"
#include "platform/framework/Injector.h"

using common::util::logging::Log;
using namespace mobile::controller::localisation;
using ui::localization::LocaleParam;
using ui::localization::LocaleParams;

namespace {

class LocalisationTest : public ::testing::Test {
protected:
    // The history is static, so lines from an earlier test could otherwise satisfy logged().
    void SetUp() override { Log::clearHistory(); }

    // Returns an optional because a lookup with neither key nor fallback has no text at all.
    std::optional<std::string> text(std::string_view key, LocaleParams params = {},
                                    std::optional<std::string_view> fallback = std::nullopt) {
        return engine->getLocalizedText(key, params, fallback);
    }
    // Searches for a part of each line, since the stored message also carries the level and the
    // logger's name, as in "ERROR] Invalid JSON parse input.".
    bool logged(const std::string& part) {
        for (const auto& line : Log::lines())
            if (line.message.find(part) != std::string::npos) return true;
        return false;
    }

    // Declared before the manager because members are built in order and the manager is
    // constructed from it.
    std::shared_ptr<LocalizedAssetResolverImpl> engine = std::make_shared<LocalizedAssetResolverImpl>();
    LocalizationManagerImpl manager{engine};
};

// The parser looks for pairs at whatever depth they stand, so "deep" is found below two objects
// and two further arrays, and the pair directly under "z" counts as well. The names of the
// enclosing objects do not become keys.
TEST_F(LocalisationTest, BothFileShapesAndNestedPairsGiveEntries) {
    auto object = LocalizationManagerImpl::parse(R"({"values": [["a", "A"], ["b", "B"]]})");
    auto array = LocalizationManagerImpl::parse(R"([["a", "A"], ["b", "B"]])");
    EXPECT_EQ(*object, *array);
    EXPECT_EQ(object->size(), 2u);
    EXPECT_EQ(object->at("a"), "A");

    auto nested = LocalizationManagerImpl::parse(R"({"x": {"y": [[["deep", "D"]]]}, "z": ["k", "<b>1</b>\n"],
                                                    "dup": [["k", "first"], ["k", "last"]]})");
    EXPECT_EQ(nested->at("deep"), "D");
    // "k" is given three times in this text, once under "z" and twice under "dup"; the one written
    // last wins.
    EXPECT_EQ(nested->at("k"), "last");
    auto nonText = LocalizationManagerImpl::parse(R"([["n", 5], ["m", null], [3, "x"]])");
    // A value that is not a text keeps its key with no text, which differs from a key that is
    // absent. The lookup below depends on that difference.
    EXPECT_EQ(nonText->at("n"), std::nullopt);
    EXPECT_EQ(nonText->count("m"), 1u);
}

// Each failed update still installs an empty current dictionary and signals the change, so the
// previous language does not linger and lookups drop to the default texts.
TEST_F(LocalisationTest, BadLocaleTextsLeaveEmptyDictionariesAndOneError) {
    manager.init(R"([["k", "default"]])");
    int told = 0;
    engine->languageChanged().connect([&] { ++told; });
    manager.update("{not json");
    EXPECT_TRUE(logged("ERROR] Invalid JSON parse input."));
    EXPECT_TRUE(logged("LocalizedAssetManagerImpl"));
    EXPECT_EQ(told, 1);
    ASSERT_TRUE(engine->currentLocaleDictionary());
    EXPECT_TRUE(engine->currentLocaleDictionary()->empty());
    EXPECT_EQ(text("k"), "default");

    // Cleared between the steps so that each expectation can be met by the newest update alone.
    Log::clearHistory();
    manager.update(std::nullopt);
    EXPECT_TRUE(logged("Something went wrong, no localization content"));
    EXPECT_EQ(told, 2);
    Log::clearHistory();
    // Valid JSON without any pair is reported too, yet it counts as parsed: the verbose line
    // appears and the signal fires for the third time.
    manager.update(R"({"other": 3})");
    EXPECT_TRUE(logged("holds no key and text pairs"));
    EXPECT_TRUE(logged("VERBOSE] locale parsed"));
    EXPECT_EQ(told, 3);
}

// The first dictionary that has the key decides. The fallback text comes after both dictionaries,
// and the key itself is the last resort.
TEST_F(LocalisationTest, LookupFallsBackFromCurrentToDefaultToDefaultTextToKey) {
    manager.init(R"({"values": [["onlyDefault", "D"], ["both", "default both"], ["shadowed", "S"]]})");
    manager.update(R"([["both", "current both"], ["empty", ""], ["shadowed", 7]])");
    EXPECT_EQ(text("both"), "current both");
    EXPECT_EQ(text("onlyDefault"), "D");
    EXPECT_EQ(text("missing", {}, "fallback"), "fallback");
    EXPECT_EQ(text("missing"), "missing");
    // An empty text is still a text, so it is returned in place of the fallback.
    EXPECT_EQ(text("empty", {}, "fallback"), "");
    EXPECT_EQ(text("shadowed", {}, "fb"), "fb");  // not a text: the default dictionary is not asked
    // Without a key the fallback is returned as it stands. "both" is also a key here, but the
    // result is not "current both", so the fallback is not looked up.
    EXPECT_EQ(engine->getLocalizedText(std::nullopt, {}, "both"), "both");
    EXPECT_EQ(engine->getLocalizedText(std::nullopt), std::nullopt);
}

// "{n}" picks a parameter by its number, counted from one, while "%n" goes by position. A
// placeholder whose parameter is missing becomes empty, but with no parameters at all the text is
// left untouched.
TEST_F(LocalisationTest, PlaceholdersFillFromTheLeft) {
    manager.init(R"([["two", "{2} then {1}"], ["three", "{3}|{1}"], ["mixed", "{2} %n %n"],
                    ["quantity", "Qty: %n"], ["again", "%n %n %n"], ["zero", "{0}%n"]])");
    EXPECT_EQ(text("missingKey", {2}, "Qty: %n"), "Qty: %n");  // a default text is never filled
    EXPECT_EQ(text("quantity", {2}), "Qty: 2");
    EXPECT_EQ(text("quantity"), "Qty: %n");
    EXPECT_EQ(text("two", {"a", "b"}), "b then a");
    EXPECT_EQ(text("three", {"a", "b"}), "|a");
    // "{2}" takes b by number. The next placeholder, "%n", is the second in the text and gives b
    // again, and the third gives c: a numbered placeholder also moves the count on.
    EXPECT_EQ(text("mixed", {"a", "b", "c"}), "b b c");
    // One parameter for three placeholders: x, then two empty strings, leaving the two blanks
    // between them.
    EXPECT_EQ(text("again", {"x"}), "x  ");
    // No parameter has the number zero, and "%n" stands second where just one was passed, so both
    // vanish.
    EXPECT_EQ(text("zero", {"x"}), "");
}

// A text passed as a parameter is itself looked up as a key, so "editPage" arrives as "Edit page".
// Numbers and booleans are printed, and an empty or null value gives an empty string.
TEST_F(LocalisationTest, ParametersAreTranslatedObjectsKeysNumbersOrNothing) {
    manager.init(R"([["editPage", "Edit page"], ["section", "Section %n"], ["greet", "%n|%n|%n|%n|%n"],
                    ["replaced", "{1}"]])");
    // An asset brings its own parameters: "section" is resolved with 3 to "Section 3" before it
    // goes into the outer text. Its default "Sec" is unused because the key exists.
    auto section = std::make_shared<LocalizableAsset>("section", LocaleParams{3}, "Sec");
    auto readable = std::make_shared<ReadableAsset>("plain");
    auto keyless = std::make_shared<LocalizableAsset>(std::nullopt);
    EXPECT_EQ(text("greet", {"editPage", 2.5, section, readable, LocaleParam()}), "Edit page|2.5|Section 3|plain|");
    EXPECT_EQ(text("greet", {keyless, true, nullptr, 5, "%n"}), "|true||5|%n");  // replacements not rescanned
    EXPECT_EQ(engine->localizeObject(section), "Section 3");
    EXPECT_EQ(engine->localizeObject("editPage"), "Edit page");
    EXPECT_EQ(engine->localizeObject("no such key"), "no such key");
    EXPECT_EQ(engine->localizeObject(LocaleParam()), "");
    // An asset with an unknown key gives its own default text, whereas a plain text that is no key
    // gives itself, as with "no such key" above.
    EXPECT_EQ(engine->localizeObject(std::make_shared<LocalizableAsset>("unknown", LocaleParams{}, "Default")),
              "Default");
}

// A key starting with "~!" is an instruction and not a dictionary entry. With a separator alone it
// joins the translated parameters; with further "~!" parts it joins the texts of those keys.
TEST_F(LocalisationTest, JoinAndMergeKeys) {
    manager.init(R"([["editPage", "Edit page"], ["cardFront", "Front"], ["printSizeCount", "%n prints"],
                    ["pricePerPrint", "%n each"], ["notText", 1]])");
    const std::string join = ParamsLocale::localeWithSeparator(" - ");
    EXPECT_EQ(join, "~! - ");
    auto front = std::make_shared<LocalizableAsset>("cardFront");
    EXPECT_EQ(text(join, {"editPage", front}), "Edit page - Front");
    // Nothing to join gives an empty string, not the key that an ordinary failed lookup would
    // return.
    EXPECT_EQ(text(join), "");
    EXPECT_EQ(text(join, {"{1}", "%n"}), "{1} - %n");  // joined as they are

    const std::string merge = ParamsLocale::localeMergingLocales(" - ", {"printSizeCount", "pricePerPrint"});
    EXPECT_EQ(merge, "~! - ~!printSizeCount~!pricePerPrint");
    // Parameters are dealt out in key order: 3 fills "%n prints" and "$0.20" fills "%n each", then
    // the separator goes between the two.
    EXPECT_EQ(text(merge, {3, "$0.20"}), "3 prints - $0.20 each");
    // The usual lookup applies to each part: an unknown key shows itself, a value that is not a
    // text is empty, and "cardFront" becomes "Front". The empty middle part still keeps both
    // separators.
    EXPECT_EQ(text(ParamsLocale::localeMergingLocales("/", {"unknownKey", "notText", "cardFront"})),
              "unknownKey//Front");

    // No keys need no instruction, and a single key is returned bare, so it is looked up like any
    // other.
    EXPECT_EQ(ParamsLocale::localeMergingLocales(" ", {}), "");
    EXPECT_EQ(ParamsLocale::localeMergingLocales(" ", {"one"}), "one");
    // A separator holding the marker could not be told from the start of the next key when the
    // instruction is split, so it is refused.
    EXPECT_THROW(ParamsLocale::localeWithSeparator("a~!b"), std::invalid_argument);
    EXPECT_EQ(text("x~!y", {}, "d"), "d");  // "~!" inside: an ordinary key
}

// Loading the default texts raises no signal. Each change of the current dictionary does, even to
// an empty list or to null, and with null the lookup goes on to the default.
TEST_F(LocalisationTest, LanguageChangedIsToldForTheCurrentDictionaryOnly) {
    int told = 0;
    engine->languageChanged().connect([&] { ++told; });
    EXPECT_EQ(text("k", {}, "before"), "before");  // nothing loaded yet
    manager.init(R"([["k", "default"]])");
    EXPECT_EQ(told, 0);
    manager.update(R"([])");
    EXPECT_EQ(told, 1);
    engine->setCurrentLocaleDictionary(nullptr);
    EXPECT_EQ(told, 2);
    EXPECT_EQ(text("k"), "default");
}

// The alias must lead to the same singleton that the manager fills. With a separate resolver
// behind ILocaleResolver, "k" would come back as its own key instead of "v".
TEST_F(LocalisationTest, TheInjectorWiresTheManagerToTheEngine) {
    platform::Injector injector;
    injector.mapSingletonOf<LocalizedAssetResolver, LocalizedAssetResolverImpl>();
    injector.mapAlias<ui::localization::ILocaleResolver, LocalizedAssetResolver>();
    injector.mapSingletonOf<LocalizationManager, LocalizationManagerImpl>();
    injector.get<LocalizationManager>()->init(R"([["k", "v"]])");
    EXPECT_EQ(injector.get<ui::localization::ILocaleResolver>()->getLocalizedText("k"), "v");
}

}  // namespace

namespace {

// Reads the real file from the source tree through the application's own parser, so a broken file
// fails here before it reaches a screen.
TEST(DefaultLocaleFileTest, TheShippedDefaultTextsParse) {
    const std::string file = std::string(BRISOLA_SOURCE_DIR) + "/app/locale/default.json";
    auto text = common::util::io::FileUtil::readUTFBytes(file, std::nullopt);
    ASSERT_TRUE(text) << file;
    auto dictionary = LocalizationManagerImpl::parse(*text);
    EXPECT_EQ(dictionary->at("cacheEmpty"), "Empty");
    EXPECT_EQ(dictionary->at("quantityDisplay"), "Qty: %n");
}

// A key listed twice keeps only its last text, so an earlier wording is lost
// without a word: each key of the shipped file is there once.
TEST(DefaultLocaleFileTest, EachKeyIsListedOnce) {
    const std::string file = std::string(BRISOLA_SOURCE_DIR) + "/app/locale/default.json";
    auto text = common::util::io::FileUtil::readUTFBytes(file, std::nullopt);
    ASSERT_TRUE(text) << file;
    // Parsed as plain JSON on purpose: the dictionary from LocalizationManagerImpl has already
    // merged repeated keys, so a duplicate could no longer be seen there.
    const nlohmann::json shipped = nlohmann::json::parse(*text);
    std::set<std::string> keys;
    for (const auto& pair : shipped.at("values"))
        EXPECT_TRUE(keys.insert(pair.at(0).get<std::string>()).second) << pair.at(0) << " is listed again";
    // Guards against an empty or cut-down list, which would pass the loop without checking much.
    EXPECT_GT(keys.size(), 100u);
}

// The wait panels, notices and questions that start-up, a reset, a stock
// download and the photo library's permission check show by key read as
// sentences; those that name the application take it as their parameter.
TEST(DefaultLocaleFileTest, TheStockResetAndPermissionMessagesHaveTexts) {
    const std::string file = std::string(BRISOLA_SOURCE_DIR) + "/app/locale/default.json";
    auto text = common::util::io::FileUtil::readUTFBytes(file, std::nullopt);
    ASSERT_TRUE(text) << file;
    auto dictionary = LocalizationManagerImpl::parse(*text);
    // The flag says whether the text must hold "{1}" for the application's name.
    const struct {
        const char* key;
        bool namesTheApplication;
    } messages[] = {
        {"resetting", false},          {"yourDataUpdateIsComplete", false},
        {"storeLoadingData", false},   {"setupIssueChangeSelection", false},
        {"setupIssueChangeMode", false}, {"setupIssue", false},
        {"setupIssueiOS", false},      {"permissionResetInstructionsAndroid", true},
        {"photosPermissionRationaleAndroid", true},
    };
    for (const auto& m : messages) {
        const auto found = dictionary->find(m.key);
        // Covers three ways to have no text: the key is absent, its value is not a text, or the
        // text is empty. The order matters, since each part relies on the one before it, and the
        // line below dereferences the result.
        ASSERT_TRUE(found != dictionary->end() && found->second && !found->second->empty()) << m.key << " has no text";
        // Works in both directions. A message that takes the name must have the placeholder, and
        // one shown without parameters must not, or "{1}" would appear on screen.
        EXPECT_EQ(found->second->find("{1}") != std::string::npos, m.namesTheApplication) << m.key;
    }
    EXPECT_EQ(dictionary->at("storeLoadingData"), "Loading all the information required for your selected store.");
}

// The questions and notices of a design's check before it goes into the cart
// (ProjectValidationMobile) read as sentences, not as their keys.
TEST(DefaultLocaleFileTest, TheDesignChecksNoticesHaveTexts) {
    const std::string file = std::string(BRISOLA_SOURCE_DIR) + "/app/locale/default.json";
    auto text = common::util::io::FileUtil::readUTFBytes(file, std::nullopt);
    ASSERT_TRUE(text) << file;
    auto dictionary = LocalizationManagerImpl::parse(*text);
    for (const char* key : {"lowResWarning", "previewWarning", "lowResPreviewWarning", "missingHolderAndTextError",
                            "missingHolderError", "missingTextError", "cartErrorTitle", "warning", "ok", "genericDecline",
                            "genericAccept"}) {
        const auto found = dictionary->find(key);
        // Expected, not asserted, so one run names every key that lacks a text.
        EXPECT_TRUE(found != dictionary->end() && found->second && !found->second->empty()) << key << " has no text";
    }
    // The questions about unseen pages name the product kind.
    for (const char* key : {"previewWarning", "lowResPreviewWarning"})
        if (dictionary->count(key) && dictionary->at(key)) {
            // Reached only when the key has a text, because at() throws for an absent key and the
            // loop above has already reported it. "%n" is where the product kind goes.
            EXPECT_NE(dictionary->at(key)->find("%n"), std::string::npos) << key;
        }
}

}  // namespace
