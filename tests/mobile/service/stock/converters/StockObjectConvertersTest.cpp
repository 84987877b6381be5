/*
 * Checks the field readers that turn loosely typed wire values into numbers, texts, flags and
 * dates, and the stock converters built around such fields. Typed converters are given objects
 * under a transfer class alias and refuse others; keyed converters take plain objects and read
 * them by key alone. Several cases depend on the difference between an absent, a null and a blank
 * value, which read differently as numbers. The store is checked both with hand-built input and
 * through the remoting coercion.
 */
#include "mobile/service/stock/converters/StockObjectConverters.h"

#include <gtest/gtest.h>

#include "mobile/service/stock/converters/ReceivedObjects.h"

#include <cmath>

#include "common/util/date/Date.h"
#include "mobile/service/remote/vo/TransferClasses.h"

namespace c = mobile::service::stock::converters;
namespace d = mobile::model::domain;
using platform::Value;

namespace {

using converter_test::as;
using converter_test::received;

// One value can read differently by target type. "12abc" is 0 as an integer but 12 as a number,
// and "#1A" is hexadecimal 26 as an integer but not-a-number otherwise. Null reads as number 0
// while absent and blank do not. Flags accept "1", "TRUE" and true, but neither "True" nor 2.
// Integers are cut toward zero, so -3.9 gives -3.
TEST(FieldReading, TheLenientReadingsOfOneWireField) {
    const Value absent;
    struct Case {
        Value value;
        int32_t asInt;
        double asNum;  // NaN compared as NaN
        std::string asText;
        bool asBool;
    };
    const double nan = NAN;
    const Case cases[] = {
        {absent, 0, nan, "", false},
        {Value::null(), 0, 0, "", false},
        {Value(""), 0, nan, "", false},
        {Value("NULL"), 0, nan, "NULL", false},
        {Value("12abc"), 0, 12, "12abc", false},
        {Value("#1A"), 26, nan, "#1A", false},
        {Value("12.7"), 12, 12.7, "12.7", false},
        {Value("1"), 1, 1, "1", true},
        {Value("TRUE"), 0, nan, "TRUE", true},
        {Value("True"), 0, nan, "True", false},
        {Value(2), 2, 2, "2", false},
        {Value(true), 1, 1, "true", true},
        {Value(-3.9), -3, -3.9, "-3.9", false},
    };
    for (const auto& k : cases) {
        // The kind name is part of the trace because a text and a number can print the same.
        SCOPED_TRACE(k.value.toString() + " (" + k.value.kindName() + ")");
        EXPECT_EQ(c::readInt(k.value, c::Read::Int), k.asInt);
        const double n = c::readNumber(k.value, c::Read::Num);
        // Not-a-number never equals itself, so it needs isnan instead of a comparison. These rows
        // also show what Num0 is for: it gives 0 where Num gives not-a-number.
        if (std::isnan(k.asNum)) {
            EXPECT_TRUE(std::isnan(n)) << n;
            EXPECT_EQ(c::readNumber(k.value, c::Read::Num0), 0);
        } else {
            EXPECT_DOUBLE_EQ(n, k.asNum);
        }
        EXPECT_EQ(c::readText(k.value, c::Read::Text), k.asText);
        EXPECT_EQ(c::readBool(k.value, c::Read::Bool), k.asBool);
    }
}

// The accepted forms are a date with a time after a space, or a date alone, which means local
// midnight. Anything else gives time 0 without an error, including the T form and plain numbers.
// Months in fromLocal start at zero, so 2 is March.
TEST(FieldReading, DatesNeedSixPartsOrThree) {
    using common::util::date::Date;
    EXPECT_EQ(c::readDate(Value("2020-03-01 10:20:30"), c::Read::Date).time(), Date::fromLocal(2020, 2, 1, 10, 20, 30).time());
    EXPECT_EQ(c::readDate(Value("2020-03-01"), c::Read::Date).time(), Date::fromLocal(2020, 2, 1).time());
    for (const Value& never : {Value("2020-03-01T10:20:30"), Value(""), Value(), Value::null(), Value(5)})
        EXPECT_EQ(c::readDate(never, c::Read::Date).time(), 0) << never.toString();
}

TEST(FieldReading, AReadingThatCannotGiveTheFieldsTypeIsAProgrammingError) {
    try {
        // The mismatch lies between the reader and the requested reading, not in the value, so it
        // throws instead of returning a default. Reaching the next line means that no error came.
        c::readBool(Value(1), c::Read::Int);
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "This reading cannot give a flag");
    }
}

// The plain object has the right key and is still refused, as is a state with its own id field;
// only the country alias is accepted. A single converter handles all of these calls, so a refusal
// must not affect the conversion that follows.
TEST(TypedConverters, OnlyTheirOwnTransferClassIsConverted) {
    const Value plain = Value::object({{"COUNTRY_ID", 3}});
    const Value state = received("StateVO", {{"state_id", 3}});
    const Value country = received("CountryVO", {{"COUNTRY_ID", 3}});
    c::ObjectToCountry toCountry;
    EXPECT_EQ(toCountry.convert(plain), nullptr);
    EXPECT_EQ(toCountry.convert(state), nullptr);
    EXPECT_EQ(toCountry.convert(Value()), nullptr);
    EXPECT_EQ(toCountry.convert(Value::null()), nullptr);
    ASSERT_NE(toCountry.convert(country), nullptr);
    EXPECT_EQ(as<d::Country>(toCountry.convert(country))->getRemoteId(), 3);
}

TEST(TypedConverters, ACountryNotSayingItNeedsAStateNeedsNone) {
    // A country made without a source needs both.
    EXPECT_TRUE(d::Country().requireState);
    // REQUIRE_STATE is left out on purpose. The absent flag reads as false and overwrites the
    // record's default of true, so conversion does not leave unsent fields at their defaults.
    auto country = as<d::Country>(c::ObjectToCountry().convert(
        received("CountryVO", {{"COUNTRY_ID", "7"}, {"COUNTRY_NAME", "Australia"}, {"COUNTRY_CODE", "AU"},
                               {"REQUIRE_POSTCODE", "1"}})));
    ASSERT_TRUE(country);
    EXPECT_EQ(country->getRemoteId(), 7);
    EXPECT_EQ(country->name, "Australia");
    EXPECT_EQ(country->code, "AU");
    EXPECT_FALSE(country->requireState);
    EXPECT_TRUE(country->requirePostcode);
}

// Through the remoting layer's coercion: an unsent text field arrives as
// null and reads 0, a sent blank reads not-a-number.
TEST(TypedConverters, ACoercedStoreTellsAnUnsentLongitudeFromABlankOne) {
    namespace vo = mobile::service::remote::vo;
    // Coercion needs the class description to know which fields exist and of what type. It takes a
    // plain object and yields one that the typed converter accepts.
    const auto& cls = *vo::transferClass("StoreVO");
    auto unsent = as<d::Store>(c::ObjectToStore().convert(
        vo::coerceReceived(Value::object({{"business", "Kodak Hub"}, {"latitude", "-33.86"}}), cls)));
    auto blank = as<d::Store>(c::ObjectToStore().convert(
        vo::coerceReceived(Value::object({{"longitude", ""}, {"latitude", ""}}), cls)));
    // Both pointers are asserted before use, since a refused object would be null and the checks
    // below dereference it.
    ASSERT_TRUE(unsent && blank);
    EXPECT_EQ(unsent->longitude, 0);
    EXPECT_DOUBLE_EQ(unsent->latitude, -33.86);
    EXPECT_EQ(unsent->address, "");
    EXPECT_TRUE(std::isnan(blank->longitude));
    EXPECT_TRUE(std::isnan(blank->latitude));
}

TEST(TypedConverters, AStoreReadsItsFieldsAsTheyCame) {
    // Coercion is bypassed here, so the null longitude has to be written out to stand for an
    // unsent one. Left out entirely, it would be absent and read as not-a-number.
    auto unsent = as<d::Store>(c::ObjectToStore().convert(received("StoreVO", {{"business", "Kodak Hub"}, {"longitude", Value::null()}})));
    ASSERT_TRUE(unsent);
    EXPECT_EQ(unsent->longitude, 0);  // an unsent text field is null
    EXPECT_EQ(unsent->address, "");
    EXPECT_EQ(unsent->business, "Kodak Hub");
    EXPECT_EQ(unsent->email, "");
    // Puts the lenient readings to work on a real record: "#10" is hexadecimal and gives 16,
    // "12abc" gives head office id 0 instead of 12, and the numeric postcode becomes text.
    auto blank = as<d::Store>(c::ObjectToStore().convert(received(
        "StoreVO", {{"longitude", ""}, {"latitude", "-33.86"}, {"pickup_store", "1"}, {"user_group_id", "#10"},
                    {"ho_user_id", "12abc"}, {"postcode", 2000}})));
    ASSERT_TRUE(blank);
    EXPECT_TRUE(std::isnan(blank->longitude));
    EXPECT_DOUBLE_EQ(blank->latitude, -33.86);
    EXPECT_TRUE(blank->isPickupStore);
    EXPECT_EQ(blank->userGroupRemoteId, 16);
    EXPECT_EQ(blank->headOfficeUserRemoteId, 0);
    EXPECT_EQ(blank->postCode, "2000");
}

// The category decides before anything else matters: a valid id does not save a group level whose
// code is unsupported or empty. D and F are accepted below.
TEST(TypedConverters, GroupLevelsOfUnsupportedCategoriesAreSkipped) {
    c::ObjectToGroupLevel convert;
    for (const char* code : {"EP", "X", ""})
        EXPECT_EQ(convert.convert(received("GroupLevelVO", {{"maincat", code}, {"group_lvl_id", 4}})), nullptr)
            << code;
    auto bare = as<d::GroupLevel>(convert.convert(received("GroupLevelVO", {{"maincat", "D"}, {"group_lvl_id", 4}})));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->getRemoteId(), 4);
    EXPECT_EQ(bare->imageRemoteId, 0);
    // Without an image the extension is a present but empty string, not an empty optional, so
    // testing for a value does not tell whether there is a picture.
    EXPECT_EQ(bare->imageExtension, std::optional<std::string>(""));
    auto pictured = as<d::GroupLevel>(convert.convert(received(
        "GroupLevelVO", {{"maincat", "F"},
                         {"sequence_no", "3"},
                         {"orphan_group", 1},
                         {"image", Value::object({{"image_id", "88"}, {"image_extension", "png"}})}})));
    ASSERT_TRUE(pictured);
    EXPECT_EQ(pictured->imageRemoteId, 88);
    EXPECT_EQ(pictured->imageExtension, std::optional<std::string>("png"));
    EXPECT_EQ(pictured->sequence, 3);
    EXPECT_TRUE(pictured->orphanGroup);
}

TEST(TypedConverters, AMaincatTakesEveryCodeAndAMissingDeliveryPriceIsZero) {
    // Code X is refused for a group level but accepted here, so a category can exist without any
    // group levels.
    auto maincat = as<d::Maincat>(c::ObjectToMaincat().convert(received(
        "MaincatVO", {{"maincat", "X"}, {"image_updated", "2021-05-06 07:08:09"}, {"max_turnaround", 5}})));
    ASSERT_TRUE(maincat);
    EXPECT_EQ(maincat->code, "X");
    EXPECT_EQ(maincat->deliveryPrice, 0);
    EXPECT_EQ(maincat->maximumTurnaroundDays, 5);
    // The timestamp is optional, so it is asserted before being dereferenced.
    ASSERT_TRUE(maincat->imageUpdatedRemotelyAt);
    // Month 4 is May, counted from zero.
    EXPECT_EQ(maincat->imageUpdatedRemotelyAt->time(), common::util::date::Date::fromLocal(2021, 4, 6, 7, 8, 9).time());
    EXPECT_EQ(maincat->imageUrl, "");
}

TEST(TypedConverters, PaperTypesAndLogistics) {
    auto paper = as<d::PaperType>(c::ObjectToPaperType().convert(received(
        "PaperTypeVO", {{"paper_type_id", 21}, {"price", "0.45"}, {"tax_rate", ""}, {"charge_by", "P"},
                        {"image_id", 5}, {"image_extension", "jpg"}})));
    ASSERT_TRUE(paper);
    EXPECT_EQ(paper->getRemoteId(), 21);
    EXPECT_DOUBLE_EQ(paper->price, 0.45);
    // A blank tax rate stays not-a-number for paper, while a blank one on a product becomes 0.
    // Code that adds up prices cannot treat the two alike.
    EXPECT_TRUE(std::isnan(paper->taxRate));
    EXPECT_EQ(paper->chargeBy, "P");
    EXPECT_EQ(paper->imageRemoteId, 5);
    // The key max_turnaround means hours here but days for a category. Neither is converted, so
    // "48" stays 48.
    auto logistic = as<d::Logistic>(c::ObjectToLogistic().convert(
        received("LogisticVO", {{"cost", "9.95"}, {"logistic_type", "P"}, {"max_turnaround", "48"}, {"qty", 10}})));
    ASSERT_TRUE(logistic);
    EXPECT_DOUBLE_EQ(logistic->cost, 9.95);
    EXPECT_EQ(logistic->logisticType, "P");
    EXPECT_EQ(logistic->maximumTurnaroundHours, 48);
    EXPECT_EQ(logistic->qty, 10);
}

// The row does not contain a category; it comes from the converter's constructor and is empty by
// default. Price breaks of different categories therefore need a converter each, or they cannot be
// told apart by code.
TEST(KeyedConverters, PriceBreaksCarryTheCodeTheyWereMadeWith) {
    const Value row = Value::object({{"break_price", "1.5"}, {"qty", "20"}, {"product_id", 301}});
    auto stamped = as<d::ProductPriceBreak>(c::ObjectToProductPriceBreak("D").convert(row));
    auto plain = as<d::ProductPriceBreak>(c::ObjectToProductPriceBreak().convert(row));
    ASSERT_TRUE(stamped && plain);
    EXPECT_EQ(stamped->maincatCode, "D");
    EXPECT_EQ(plain->maincatCode, "");
    EXPECT_DOUBLE_EQ(stamped->price, 1.5);
    // With no separate sale price in the row, the sale price equals the break price.
    EXPECT_DOUBLE_EQ(stamped->getSalePrice(), 1.5);
    EXPECT_EQ(stamped->qty, 20);
    EXPECT_EQ(stamped->productRemoteId, 301);
    EXPECT_EQ(c::ObjectToProductPriceBreak("D").convert(Value::null()), nullptr);
}

TEST(KeyedConverters, PageLayoutsKeepWholeSizesAndTheParsedMarkup) {
    // The fractional width of 210.5 is cut to 210, not rounded.
    auto layout = as<d::PageLayout>(c::ObjectToPageLayout().convert(Value::object(
        {{"page_layout_id", 9}, {"width", "210.5"}, {"height", 297}, {"num_of_holders", "2"},
         {"page_layout_xml", "<?xml version=\"1.0\"?>\n<layout>\n  <slot x=\"1\"/>\n</layout>"}})));
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->getRemoteId(), 9);
    EXPECT_EQ(layout->width(), 210);
    EXPECT_EQ(layout->height(), 297);
    EXPECT_EQ(layout->getNumHolders(), 2);
    // The markup is parsed and written out again, so the declaration and the whitespace between
    // elements disappear. The stored text therefore does not match the received one character for
    // character.
    EXPECT_EQ(layout->getPageLayout(), "<layout><slot x=\"1\"/></layout>");
    // Markup that cannot be parsed, here an unclosed element, rejects the whole layout instead of
    // storing it without markup.
    EXPECT_EQ(c::ObjectToPageLayout().convert(Value::object({{"page_layout_xml", "<layout>"}})), nullptr);
}

TEST(KeyedConverters, LinksGroupsAssetsAndLanguagesReadTheirKeys) {
    // The link holds remote ids, not record references, so neither the group nor the product has
    // to exist when it is converted.
    auto link = as<d::GroupLevelProductLk>(c::ObjectToGroupLevelProductLk().convert(
        Value::object({{"group_lvl_id", "4"}, {"product_id", 301}, {"maincat", "D"}, {"sequence_no", 2}})));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->groupLevelRemoteId, 4);
    EXPECT_EQ(link->productRemoteId, 301);
    EXPECT_EQ(link->maincatCode, "D");
    EXPECT_EQ(link->sequence, 2);

    auto group = as<d::PageLayoutGroup>(c::ObjectToPageLayoutGroup().convert(
        Value::object({{"page_layouts_group_id", 6}, {"type", "book"}, {"user_group_id", Value::null()}})));
    ASSERT_TRUE(group);
    EXPECT_EQ(group->getRemoteId(), 6);
    EXPECT_EQ(group->getType(), "book");
    EXPECT_EQ(group->userGroupId, 0);

    auto asset = as<d::RetailerAsset>(
        c::ObjectToRetailerAsset().convert(Value::object({{"name", "logo"}, {"url", "https://x.test/a.png"}})));
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->name, "logo");
    EXPECT_EQ(asset->remoteUrl, std::optional<std::string>("https://x.test/a.png"));
    EXPECT_EQ(asset->languageId, 0);  // absent reads 0

    // Numeric texts and real numbers are mixed here too, and both end up as integer ids.
    auto language = as<d::Language>(c::ObjectToLanguage().convert(Value::object(
        {{"language", "Deutsch"}, {"default_lang", "1"}, {"language_id", "3"}, {"image_id", 40}})));
    ASSERT_TRUE(language);
    EXPECT_EQ(language->description, "Deutsch");
    EXPECT_TRUE(language->isDefault);
    EXPECT_EQ(language->getRemoteId(), 3);
    EXPECT_EQ(language->imageRemoteId, 40);
}

}  // namespace
