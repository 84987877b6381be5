/*
 * Turns untyped values into domain records and checks them on two paths: within the call, and
 * spread over frames by the shared task executor. Without a callback the records are the return
 * value; with one, a list that has elements returns nothing at once and answers through the
 * callback some frames later. The fixture's virtual clock and the main frame loop drive the sliced
 * path. The executor's time budget is static, so a test that lowers it also puts it back. The
 * later tests cover conversions with rules of their own and the language written into an order.
 */
#include "mobile/service/stock/translator/ObjectTranslatorImpl.h"

#include <gtest/gtest.h>

#include "mobile/model/Stock.h"
#include "mobile/model/domain/GroupLevel.h"
#include "mobile/model/domain/Language.h"
#include "mobile/model/transient/CatalogueValues.h"
#include "mobile/model/transient/Order.h"
#include "mobile/model/domain/PaperType.h"
#include "mobile/model/domain/ProductPriceBreak.h"
#include "mobile/service/remote/vo/TransferClasses.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "project_designer/views/containers/BackgroundHolderVO.h"
#include "util/concurrency/AsyncTaskExecutor.h"

namespace d = mobile::model::domain;
using mobile::service::stock::translator::ObjectTranslatorImpl;
using mobile::service::stock::translator::Records;
using platform::Value;
using util::concurrency::AsyncTaskExecutor;

namespace {

// The type tag comes from the transfer class registry, not from a literal, so the value carries
// the alias in force there.
Value groupLevel(const char* maincat, int id) {
    return Value::typedObject(mobile::service::remote::vo::transferClass("GroupLevelVO")->alias,
                              {{"maincat", maincat}, {"group_lvl_id", id}});
}

// Precondition: each record is a group level, as the cast result is dereferenced without a null
// check.
std::vector<int> remoteIds(const Records& records) {
    std::vector<int> ids;
    for (const auto& r : records) ids.push_back(std::dynamic_pointer_cast<d::GroupLevel>(r)->getRemoteId());
    return ids;
}

class ObjectTranslatorTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Cancelling comes before the frame: the callbacks capture locals of the finished test by
        // reference, so a conversion still pending must not be carried on by that frame.
        AsyncTaskExecutor::cancelAll();
        platform::FrameLoop::main().runFrame();
    }
    void runFrames(int n) {
        for (int i = 0; i < n; ++i) {
            // The clock moves before the frame runs, so each frame sees a later time; two passes
            // from the start take it from 1000 to 1080.
            clock.advance(40);
            platform::FrameLoop::main().runFrame();
        }
    }
    // Declared before the translator, so it exists first and is destroyed last.
    platform::ScopedVirtualClock clock{1000};
    ObjectTranslatorImpl translator;
};

TEST_F(ObjectTranslatorTest, AnEmptyListAnswersWithinTheCallAndLooksNoConverterUp) {
    // The optional tells no answer yet from an answer with an empty list.
    std::optional<Records> answered;
    // The type name has no converter, and with elements in the list that would throw; getting an
    // answer shows that emptiness is decided before the lookup.
    auto returned = translator.convertObjects(Value::array(), "NoSuchType", [&](Records r) { answered = r; });
    ASSERT_TRUE(answered.has_value());
    EXPECT_TRUE(answered->empty());
    EXPECT_TRUE(returned.empty());
    // An undefined value counts as an empty list.
    EXPECT_TRUE(translator.convertObjects(Value(), "NoSuchType").empty());
    EXPECT_TRUE(AsyncTaskExecutor::isIdle());
}

TEST_F(ObjectTranslatorTest, ATypeWithoutConverterThrowsBeforeAnyTaskIsScheduled) {
    bool called = false;
    try {
        translator.convertObjects(Value::array({groupLevel("D", 1)}), "Gadget", [&](Records) { called = true; });
        // Reached only when nothing was thrown; FAIL also returns from the test, so the checks
        // below are skipped then.
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "No converter for type: Gadget");
    }
    EXPECT_FALSE(called);
    EXPECT_TRUE(AsyncTaskExecutor::isIdle());
}

TEST_F(ObjectTranslatorTest, SkippedValuesDropOutAndTheOthersKeepTheirOrderAtOnceAndTimeSliced) {
    const Value list = Value::array({groupLevel("D", 5), groupLevel("EP", 6), groupLevel("C", 2)});
    // The element with id 6 yields no record and leaves no gap. Getting 5 before 2 shows that list
    // order counts, not the id.
    EXPECT_EQ(remoteIds(translator.convertObjects(list, "GroupLevel")), (std::vector<int>{5, 2}));

    AsyncTaskExecutor::setExecutionTime(0);  // one element per frame
    std::optional<Records> answered;
    int calls = 0;
    EXPECT_TRUE(translator.convertObjects(list, "GroupLevel", [&](Records r) {
        answered = r;
        ++calls;
    }).empty());
    EXPECT_FALSE(answered.has_value());
    // Three elements at one a frame cannot be done in two frames. The skipped element takes up a
    // frame as well, or the answer could be here already.
    runFrames(2);
    EXPECT_FALSE(answered.has_value());
    // Five frames in all are more than the list needs, so the count of one also shows that idle
    // frames do not answer again.
    runFrames(3);
    ASSERT_TRUE(answered.has_value());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(remoteIds(*answered), (std::vector<int>{5, 2}));
    // Left at 0, the static budget would slice the conversions of later tests too.
    AsyncTaskExecutor::setExecutionTime(AsyncTaskExecutor::DEFAULT_EXECUTION_TIME);
}

// A list handed over goes element by element as its records come; a kept
// list stays as it was.
TEST_F(ObjectTranslatorTest, AHandedOverListLetsEachElementGoOnceConverted) {
    using mobile::service::stock::translator::ListUse;
    AsyncTaskExecutor::setExecutionTime(0);  // one element per frame
    const Value kept = Value::array({groupLevel("D", 5), groupLevel("C", 2)});
    // A deep copy is needed here, since emptying the elements of one list must not show in the
    // other.
    const Value handed = kept.clone();
    std::optional<Records> fromKept, fromHanded;
    translator.convertObjects(handed, "GroupLevel", [&](Records r) { fromHanded = r; }, ListUse::Released);
    translator.convertObjects(kept, "GroupLevel", [&](Records r) { fromKept = r; });
    runFrames(1);
    // An element is emptied as soon as its record exists, not when the whole list is done: slot 0
    // is undefined while slot 1 still holds its object.
    EXPECT_TRUE(handed[0].isUndefined());
    EXPECT_TRUE(handed[1].isObject()) << "not converted yet";
    // Seven frames in all against four elements in the two lists, enough even if the two
    // conversions take turns.
    runFrames(6);
    ASSERT_TRUE(fromKept && fromHanded);
    EXPECT_EQ(remoteIds(*fromHanded), (std::vector<int>{5, 2}));
    EXPECT_EQ(remoteIds(*fromKept), (std::vector<int>{5, 2}));
    EXPECT_TRUE(handed[1].isUndefined());
    // Elements are emptied in place, so the size and the indexes stay valid during the conversion.
    EXPECT_EQ(handed.size(), 2u);
    EXPECT_EQ(kept[1]["group_lvl_id"], Value(2));
    AsyncTaskExecutor::setExecutionTime(AsyncTaskExecutor::DEFAULT_EXECUTION_TIME);
}

TEST_F(ObjectTranslatorTest, PriceBreaksOfAMaincatCarryItsCode) {
    // The row itself has no maincat; the code comes from the second argument. The plain conversion
    // below has no such argument and leaves it unset.
    auto breaks = translator.convertToPriceBreaksOfMaincat(
        Value::array({Value::object({{"product_id", 4}, {"qty", 1}, {"break_price", 2}})}), "F");
    ASSERT_EQ(breaks.size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<d::ProductPriceBreak>(breaks[0])->maincatCode, "F");
    auto plain = translator.convertObject(Value::object({{"product_id", 4}}), "ProductPriceBreak");
    EXPECT_EQ(std::dynamic_pointer_cast<d::ProductPriceBreak>(plain)->maincatCode, "");
}

TEST_F(ObjectTranslatorTest, PaperTypeRowsGroupByIdAscendingWithTheirLinksInRowOrder) {
    const auto alias = mobile::service::remote::vo::transferClass("PaperTypeVO")->alias;
    auto row = [&](int id, int product, Value aliasNo) {
        return Value::typedObject(alias, {{"paper_type_id", id}, {"product_id", product}, {"alias_no", aliasNo}});
    };
    // Three rows give two paper types: 3 with one link, then 7 with the links to products 1 and 5.
    // The row without an alias number still gives a link.
    auto types = translator.convertPaperTypeVOsToDomainObjects(
        Value::array({row(7, 1, "A1"), row(3, 2, Value()), row(7, 5, "B2")}));
    ASSERT_EQ(types.size(), 2u);
    // Flattening into tuples lets one comparison check the order of the types and of the links
    // inside them.
    std::vector<std::tuple<int, int, std::string>> seen;
    for (const auto& t : types) {
        auto paper = std::dynamic_pointer_cast<d::PaperType>(t);
        for (const auto& link : paper->getLinks())
            seen.emplace_back(paper->getRemoteId(), link->productRemoteId, link->aliasNo);
    }
    EXPECT_EQ(seen, (std::vector<std::tuple<int, int, std::string>>{{3, 2, ""}, {7, 1, "A1"}, {7, 5, "B2"}}));
    EXPECT_TRUE(translator.convertPaperTypeVOsToDomainObjects(Value::array()).empty());
}

}  // namespace

namespace {

TEST(ObjectTranslatorOrderLanguage, TheChosenLanguageOrAPlaceholder) {
    platform::Injector injector;
    injector.mapValue(std::make_shared<platform::EventDispatcher>());
    auto stock = std::make_shared<mobile::model::Stock>(injector);
    auto english = std::make_shared<d::Language>("English", true, 3, "English", "en");
    stock->setLanguages(std::make_shared<std::vector<std::shared_ptr<d::Language>>>(
        std::vector<std::shared_ptr<d::Language>>{english}));
    ObjectTranslatorImpl translator;
    const mobile::model::transient::Order order;
    // Converts anew on each call, so it sees the localization set on the stock just before.
    auto languageOf = [&] {
        const Value vo = translator.convertToOrderVO(order, *stock, false);
        return vo["language_id"].toString() + "|" + vo["language_code"].toString() + "|" + vo["language"].toString();
    };
    EXPECT_EQ(languageOf(), "-1||");
    stock->setLocalization(std::make_shared<d::Localization>(9));
    // No listed language has id 9, so the id is passed on and the code and name stay blank.
    EXPECT_EQ(languageOf(), "9||");
    stock->setLocalization(std::make_shared<d::Localization>(-1));
    // An id of -1 counts as no choice, and the listed language with id 3 is used.
    EXPECT_EQ(languageOf(), "3|en|English");
}

}  // namespace

namespace {

// A chosen palette colour becomes the page's solid-colour background, its
// colour text kept as it is; nothing received from outside becomes one.
TEST(ObjectTranslatorBackground, AChosenBackgroundGivesASolidColourHolderAndNothingElseDoes) {
    ObjectTranslatorImpl translator;
    const mobile::model::transient::Background teal("0x008080");
    auto holder = translator.convertToBackgroundHolder(&teal);
    ASSERT_TRUE(holder);
    EXPECT_TRUE(holder->isSolidColor());
    EXPECT_EQ(holder->hexColor(), "0x008080");
    // The same text is also read as a hexadecimal number, 0x008080 being 32896, while hexColor
    // keeps the leading zeros.
    EXPECT_EQ(holder->color(), 0x008080u);
    EXPECT_EQ(holder->url(), "");
    auto again = translator.convertToBackgroundHolder(&teal);
    EXPECT_NE(again, holder) << "every call makes a new holder";

    EXPECT_EQ(translator.convertToBackgroundHolder(nullptr), nullptr);
    // Undefined, plain text, an untyped object with a colour and a typed object of another class
    // each give null, not an error.
    for (const Value& value : {Value(), Value("0x008080"), Value::object({{"color", "0x008080"}}), groupLevel("D", 1)})
        EXPECT_EQ(translator.convertObject(value, "BackgroundHolderVO"), nullptr) << value.toString();
}

}  // namespace
