/*
 * Checks how answers of the backend, as typed objects, plain keyed objects or XML nodes, become
 * customer, retailer, album, image, address and language records. Many sources come in two
 * spellings, and the tests put keys of the other spelling into the input to show that they are
 * ignored. Conversions are lenient about numbers given as text but strict about which texts count
 * as true. Most converters need only their input; the address converter also looks up countries
 * and states in a Stock, which the AddressNormalising fixture fills.
 */
#include "mobile/service/stock/converters/AccountObjectConverters.h"

#include <gtest/gtest.h>

#include "mobile/service/stock/converters/ReceivedObjects.h"

#include <pugixml.hpp>

#include "common/util/date/DateUtil.h"
#include "common/util/logging/Log.h"
#include "common/util/types/Lax.h"
#include "mobile/model/Stock.h"
#include "mobile/model/transient/ImageSizes.h"
#include "mobile/service/remote/vo/TransferClasses.h"
#include "mobile/service/stock/converters/StockObjectConverters.h"

namespace c = mobile::service::stock::converters;
namespace d = mobile::model::domain;
using common::util::logging::Log;
using common::util::types::Lax;
using platform::Value;

namespace {

using converter_test::as;

TEST(ObjectToCustomer, ReadsTheCustomerVOAndTheUpperCaseForm) {
    const auto* cls = mobile::service::remote::vo::transferClass("CustomerVO");
    // The class alias makes this a CustomerVO, which is read by its property names. The upper-case
    // EMAIL therefore does not replace email, and the fractional id 42.9 is cut to 42.
    auto typed = as<d::Customer>(c::ObjectToCustomer().convert(Value::typedObject(
        cls->alias, {{"id", 42.9}, {"email", "ann@example.com"}, {"firstName", "Ann"}, {"subscriptionStatus", "1"},
                     {"reward_number", "R7"}, {"fax", "02 1"}, {"abn_acn_no", "51 824"}, {"birthdate", "1990-02-03"},
                     {"EMAIL", "not read"}})));
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->getRemoteId(), 42);
    EXPECT_EQ(typed->emailAddress, "ann@example.com");
    EXPECT_EQ(typed->firstName, "Ann");
    EXPECT_TRUE(typed->marketingOptIn);
    EXPECT_EQ(typed->rewardNumber, "R7");
    EXPECT_EQ(typed->faxNumber, "02 1");
    EXPECT_EQ(typed->abnAcnNo, "51 824");
    EXPECT_EQ(typed->birthdate, "1990-02-03");

    auto keyed = as<d::Customer>(c::ObjectToCustomer().convert(Value::object(
        {{"CUSTOMER_ID", "#1A"}, {"EMAIL", "bo@example.com"}, {"LAST_NAME", "Bo"}, {"ACCEPT_MARKETING", "True"},
         {"reward_number", "R7"}, {"fax", "02 1"}, {"BIRTHDATE", "1980-01-01"}, {"email", "not read"}})));
    ASSERT_TRUE(keyed);
    // A text starting with # is read as hexadecimal: 1A is 1 * 16 + 10 = 26.
    EXPECT_EQ(keyed->getRemoteId(), 26);
    EXPECT_EQ(keyed->emailAddress, "bo@example.com");
    EXPECT_EQ(keyed->lastName, "Bo");
    // "True" with a capital does not count as true, whereas "1" did in the typed form.
    EXPECT_FALSE(keyed->marketingOptIn);
    // The keys reward_number and fax belong to the typed form only, so their values are not taken
    // over here.
    EXPECT_EQ(keyed->rewardNumber, "");
    EXPECT_EQ(keyed->faxNumber, "");
    EXPECT_EQ(keyed->birthdate, "1980-01-01");
    EXPECT_FALSE(keyed->isGuest);
    EXPECT_EQ(c::ObjectToCustomer().convert(Value::null()), nullptr);
}

TEST(ObjectToRetailer, LanguageAndChainStores) {
    auto retailer = as<d::Retailer>(c::ObjectToRetailer().convert(Value::object(
        {{"name", "Kodak Hub"}, {"address", "1 Main St"}, {"countryCode", "AU"}, {"userGroupId", "12"},
         {"languageId", 0},
         {"chains", Value::array({Value::object({{"suburb", "Manly"}, {"userGroupId", 30}, {"name", "not read"}}),
                                  Value::object({{"postcode", 2000}})})}})));
    ASSERT_TRUE(retailer);
    EXPECT_EQ(retailer->business, "Kodak Hub");
    EXPECT_EQ(retailer->address, "1 Main St");
    EXPECT_EQ(retailer->countryCode, "AU");
    EXPECT_EQ(retailer->userGroupRemoteId, 12);
    // A language id of 0 is treated like a missing one and becomes -1.
    EXPECT_EQ(retailer->languageId, -1);
    EXPECT_EQ(retailer->phone, "");
    ASSERT_EQ(retailer->chains.size(), 2u);
    EXPECT_EQ(retailer->chains[0]->suburb, "Manly");
    EXPECT_EQ(retailer->chains[0]->userGroupRemoteId, 30);
    // A chain store takes its head office from the enclosing retailer's userGroupId, 12, and keeps
    // its own group, 30.
    EXPECT_EQ(retailer->chains[0]->headOfficeUserRemoteId, 12);
    EXPECT_EQ(retailer->chains[0]->business, "");
    EXPECT_EQ(retailer->chains[1]->postCode, "2000");
    EXPECT_EQ(retailer->chains[1]->userGroupRemoteId, 0);

    // A chains value that is not an array gives an empty list instead of a failed conversion.
    auto noLanguage = as<d::Retailer>(c::ObjectToRetailer().convert(Value::object({{"chains", "x"}})));
    EXPECT_EQ(noLanguage->languageId, -1);
    EXPECT_TRUE(noLanguage->chains.empty());
    auto french = as<d::Retailer>(c::ObjectToRetailer().convert(Value::object({{"languageId", "3"}})));
    EXPECT_EQ(french->languageId, 3);
}

TEST(ObjectToAlbum, CamelCaseFormWithCoverAndSnakeCaseForm) {
    auto camel = as<d::Album>(c::ObjectToAlbum().convert(Value::object(
        {{"albumId", Value::null()}, {"name", "Trip"}, {"imageCount", -3}, {"type", "event"},
         {"mobileDefault", "1"}, {"coverImage", Value::object({{"albumImageId", 9}})}})));
    ASSERT_TRUE(camel);
    // A null albumId still leaves the object in the camelCase form, with 0 as its id.
    EXPECT_EQ(camel->getRemoteId(), 0);
    EXPECT_EQ(camel->name, "Trip");
    // A negative image count is raised to 0.
    EXPECT_EQ(camel->getImageCount(), 0);
    EXPECT_TRUE(camel->isEvent);
    EXPECT_TRUE(camel->isMobileAlbum);
    ASSERT_TRUE(camel->getCoverImage());
    EXPECT_EQ(camel->getCoverImage()->getRemoteId(), 9);

    auto plain = as<d::Album>(c::ObjectToAlbum().convert(
        Value::object({{"albumId", 77}, {"type", "EVENT"}, {"coverImage", Value::null()}})));
    EXPECT_EQ(plain->getRemoteId(), 77);
    EXPECT_EQ(plain->getExternalId(), "77");
    // The type is compared with its case: "event" marks an event album, "EVENT" does not.
    EXPECT_FALSE(plain->isEvent);
    EXPECT_FALSE(plain->getCoverImage());

    auto snake = as<d::Album>(c::ObjectToAlbum().convert(Value::object(
        {{"album_id", "15"}, {"picture_count", 4}, {"shared", "true"}, {"is_mobile", 2},
         {"coverImage", Value::object({{"albumImageId", 9}})}})));
    EXPECT_EQ(snake->getRemoteId(), 15);
    EXPECT_EQ(snake->getImageCount(), 4);
    EXPECT_TRUE(snake->isEvent);
    // The flag is not a plain non-zero test: 2 does not count as true.
    EXPECT_FALSE(snake->isMobileAlbum);
    // The snake_case form has no cover, so a coverImage in it is ignored.
    EXPECT_FALSE(snake->getCoverImage());
}

struct SizeSeen {
    std::string id;
    int32_t width, height;
};

std::vector<SizeSeen> sizesOf(const std::shared_ptr<d::AlbumImage>& image) {
    std::vector<SizeSeen> seen;
    // A size without an id shows up as "?", so it fails the comparison instead of throwing.
    for (const auto& s : image->getSizes()) seen.push_back({s->id.value_or("?"), s->width, s->height});
    return seen;
}

void expectSizes(const std::vector<SizeSeen>& actual, const std::vector<SizeSeen>& expected) {
    // A difference in length ends this helper before the loop could index past the end of actual.
    // The calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].id, expected[i].id) << i;
        EXPECT_EQ(actual[i].width, expected[i].width) << expected[i].id;
        EXPECT_EQ(actual[i].height, expected[i].height) << expected[i].id;
    }
}

TEST(ObjectToAlbumImage, SizeVariantsAreFittedIntoTheOnlineBoxes) {
    // The default boxes: a stock an earlier test loaded set its retailer's.
    mobile::model::transient::OnlineSizes::setSizes(0, 0, 0);
    // The history is shared by the whole process. It is cleared before the conversion, so that a
    // line from an earlier test cannot satisfy the check below.
    Log::setRecordingHistory(true);
    Log::clearHistory();
    auto image = as<d::AlbumImage>(c::ObjectToAlbumImage().convert(Value::object(
        {{"albumImageId", 31}, {"width", 1200}, {"height", 800}, {"rotation", 450}, {"fileSize", "2048"},
         {"originalFilename", "a.jpg"}, {"creationDate", "2020-03-01 10:20:30"},
         {"urls", Value::object({{"large", "https://x/l"}, {"thumb", "https://x/t"}, {"original", "https://x/o"},
                                 {"small", "https://x/s"}})}})));
    ASSERT_TRUE(image);
    // The photo is scaled by one factor for both sides: large is 1200 * 0.5 = 600 by 400. For
    // small the factor is 160 / 1200, so the height 106.67 is cut to 106. The original keeps its
    // size and the unknown thumb is dropped.
    expectSizes(sizesOf(image), {{"large", 600, 400}, {"original", 1200, 800}, {"small", 160, 106}});
    EXPECT_EQ(image->getSizes()[0]->remoteUrl, "https://x/l");
    EXPECT_TRUE(image->getSizes()[0]->isRemoteAvailable());
    EXPECT_EQ(image->externalSourceId, "31");
    EXPECT_EQ(image->mediaSource, "online");
    // A rotation of 450 degrees is one full turn and 90 more, which is EXIF orientation 6.
    EXPECT_EQ(image->orientation, 6);
    EXPECT_EQ(image->fileSize, 2048);
    EXPECT_EQ(image->originalFileName, "a.jpg");
    EXPECT_EQ(*image->createdAt, common::util::date::DateUtil::mysqlTimestampStringToDate("2020-03-01 10:20:30"));
    bool logged = false;
    for (const auto& line : Log::lines())
        logged |= line.message.find("ObjectToAlbumImage WARN] Ignoring unrecognised size: thumb") != std::string::npos;
    EXPECT_TRUE(logged);
    Log::setRecordingHistory(false);

    // A photo smaller than the box is enlarged; one without a size stays 0 x 0.
    auto small = as<d::AlbumImage>(c::ObjectToAlbumImage().convert(Value::object(
        {{"width", 100}, {"height", 50}, {"urls", Value::object({{"large", "u"}, {"medium", "m"}})}})));
    // A 100 x 50 photo grows by 6 for large and by 4 for medium, so its 2:1 shape is kept.
    expectSizes(sizesOf(small), {{"large", 600, 300}, {"medium", 400, 200}});
    auto empty = as<d::AlbumImage>(
        c::ObjectToAlbumImage().convert(Value::object({{"urls", Value::object({{"small", "u"}})}})));
    expectSizes(sizesOf(empty), {{"small", 0, 0}});
}

// Supplies a Stock with two countries and one state for each. Auckland has no code, which lets the
// tests see what is written when a matched state has none.
class AddressNormalising : public ::testing::Test {
protected:
    AddressNormalising() {
        // The dispatcher is mapped before the Stock is built from the injector.
        injector.mapValue(std::make_shared<platform::EventDispatcher>());
        stock = std::make_shared<mobile::model::Stock>(injector);
    }
    void SetUp() override {
        auto countries = std::make_shared<std::vector<std::shared_ptr<d::Country>>>();
        countries->push_back(std::make_shared<d::Country>(1, "Australia", "AU"));
        countries->push_back(std::make_shared<d::Country>(2, "New Zealand", "NZ"));
        stock->setCountries(countries);
        auto states = std::make_shared<std::vector<std::shared_ptr<d::State>>>();
        states->push_back(std::make_shared<d::State>(5, "New South Wales", "NSW", 1, "AU"));
        states->push_back(std::make_shared<d::State>(6, "Auckland", "", 2, "NZ"));
        stock->setStates(states);
    }
    // Declared before stock, so that it outlives the Stock built from it.
    platform::Injector injector;
    std::shared_ptr<mobile::model::Stock> stock;
};

// The country is looked up by code first and by name only if that fails. In the first row AU wins
// over the name "Oz", which becomes "Australia". In the second XX matches nothing, so "New
// Zealand" is found by name and supplies NZ. A state is replaced by its code only within the
// country found, so Auckland under AU stays as it was. Without a country the code is emptied, even
// the given "au", and the name and state are kept.
TEST_F(AddressNormalising, CountryByCodeThenByNameAndTheStateWrittenBack) {
    struct Case {
        const char* name;
        Value code, country, state;
        const char* wantCode;
        const char* wantCountry;
        const char* wantState;
    } cases[] = {
        {"by code, state by name", "AU", "Oz", "New South Wales", "AU", "Australia", "NSW"},
        {"by name, state without code", "XX", "New Zealand", "Auckland", "NZ", "New Zealand", "Auckland"},
        {"state of another country", "AU", "", "Auckland", "AU", "Australia", "Auckland"},
        {"no country", "", "Narnia", "NSW", "", "Narnia", "NSW"},
        {"absent code and name", Value(), Value(), "NSW", "", "", "NSW"},
        {"case matters", "au", "australia", "NSW", "", "australia", "NSW"},
    };
    for (const auto& k : cases) {
        // Built anew for each row, because the conversion writes the normalised code and state
        // back into its source.
        Value source = Value::object({{"COUNTRY_CODE", k.code}, {"COUNTRY", k.country}, {"STATE", k.state},
                                      {"ADDRESS_BOOK_ID", "8"}, {"IS_BILLING", 1}, {"FAX", "9"}});
        auto address = c::ObjectToAddress(*stock).convert(source);
        ASSERT_TRUE(address) << k.name;
        EXPECT_EQ(address->countryCode, k.wantCode) << k.name;
        EXPECT_EQ(address->country, k.wantCountry) << k.name;
        EXPECT_EQ(address->state, k.wantState) << k.name;
        // The written-back values are checked as well, since whoever reads the source after the
        // conversion sees these and not the received ones.
        EXPECT_EQ(source["COUNTRY_CODE"], Value(k.wantCode)) << k.name;
        EXPECT_EQ(Lax::toString(source["STATE"]), k.wantState) << k.name;
        EXPECT_EQ(address->addressRemoteId, 8);
        EXPECT_TRUE(address->isBilling);
        EXPECT_EQ(address->faxNumber, "9");
    }
    // A source without a value gives no address rather than an empty one.
    EXPECT_EQ(c::ObjectToAddress(*stock).convert(Value()), nullptr);
}

TEST(ObjectToLanguage, TheXmlFormReadsChildTextsAndTheMobileImageId) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(
        "<languages><language><language>English</language><default_lang>1</default_lang>"
        "<language_id>3</language_id><language_code>en</language_code><image_id>11</image_id>"
        "<image_extension>png</image_extension><native_text_image_id>#F</native_text_image_id></language>"
        "<language><image_id>11</image_id><mobile_image_id>12</mobile_image_id>"
        "<default_lang>True</default_lang></language></languages>"));
    auto first = doc.child("languages").first_child();
    auto english = as<d::Language>(c::ObjectToLanguage().convert(first));
    ASSERT_TRUE(english);
    EXPECT_EQ(english->description, "English");
    EXPECT_TRUE(english->isDefault);
    EXPECT_EQ(english->getRemoteId(), 3);
    EXPECT_EQ(english->languageCode, "en");
    // The plain image_id of 11 is not used as a fallback: without a mobile_image_id the image id
    // stays 0.
    EXPECT_EQ(english->imageRemoteId, 0);
    EXPECT_EQ(english->imageExtension, "png");
    // Hexadecimal again: #F is 15.
    EXPECT_EQ(english->nativeTextImageId, 15);
    auto second = as<d::Language>(c::ObjectToLanguage().convert(first.next_sibling()));
    EXPECT_EQ(second->imageRemoteId, 12);
    // As with customers, "True" with a capital is not true, while "1" in the first element is.
    EXPECT_FALSE(second->isDefault);
    // A missing element arrives as an empty node and gives no record.
    EXPECT_EQ(c::ObjectToLanguage().convert(pugi::xml_node()), nullptr);
}

}  // namespace
