/*
 * Calls the demo backend's stock methods over AMF and compares the decoded answers with the data
 * files the backend serves or with fixed rows. StockCalls registers the class aliases, the
 * inherited call and fetch helpers do the requests, and plainRows brings answer rows into the form
 * of the data file. Most tests only read, so they can share one backend; the one that raises a
 * version has a suite to itself. Failures are checked through the answer's faultString or the HTTP
 * status.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "demo/DemoBackendFixture.h"
#include "demo/backend/StockMethods.h"
#include "platform/crypto/Encoding.h"

using namespace platform;
using namespace demo_tests;

namespace {

// Reads the files anew on each call, so a test may index and hold its copy freely.
nlohmann::json stockData() { return demo::backend::readStockData(std::string(BRISOLA_SOURCE_DIR) + "/demo/data"); }

class StockCalls : public DemoBackendTest {
protected:
    // The tests check rows by their class alias, so the aliases are registered before the first
    // answer is decoded. Tests that meet GeneralSettingsVO or PaperTypeVO register those
    // themselves.
    void SetUp() override {
        DemoBackendTest::SetUp();
        for (const char* alias : {"com.corvane.quenlow.mobile.UpdateVO", "com.corvane.quenlow.mobile.LanguageVO",
                                  "com.corvane.quenlow.mobile.StoreVO", "com.corvane.quenlow.mobile.MaincatVO",
                                  "com.corvane.quenlow.mobile.StatesVO", "com.corvane.quenlow.mobile.CountriesVO",
                                  "com.corvane.quenlow.mobile.ProductVO", "com.corvane.quenlow.mobile.BookVO",
                                  "com.corvane.quenlow.mobile.CoverVO", "com.corvane.quenlow.mobile.ProductPriceVO"}) {
            aliases.registerAlias(alias);
        }
    }
};

// The rows as sent, without their class alias, in the data file's form.
nlohmann::json plainRows(const Value& rows) {
    // Going through JSON text makes the order of keys in a row irrelevant, while the order of the
    // rows still counts.
    nlohmann::json out = nlohmann::json::array();
    for (const Value& row : rows.asArray()) out.push_back(nlohmann::json::parse(row.toJsonText()));
    return out;
}

}  // namespace

// Checks three things per method: the version beside the rows, the alias on each row, and the rows
// against the data file. A method added to the table needs its data under the same name in that
// file.
TEST_F(StockCalls, VersionedCallsSendTheirRowsUnderTheirAliasWithTheDataVersion) {
    struct Case {
        const char* method;
        const char* alias;  // "" for plain rows
        long long version;
    };
    const Case cases[] = {
        {"getLanguages", "com.corvane.quenlow.mobile.LanguageVO", 1},
        {"getStates", "com.corvane.quenlow.mobile.StatesVO", 1},
        {"getCountries", "com.corvane.quenlow.mobile.CountriesVO", 1},
        {"getAppSettings", "", 3},
    };
    // Not const, because the non-const operator[] is used on it below; a method missing from the
    // file then yields null and fails the comparison.
    nlohmann::json data = stockData();
    for (const Case& c : cases) {
        AmfMessage answer = call(c.method, {kUserGroup});
        // Stops the test at a fault, whose body has no rows to look at; the body is printed to
        // show the reason.
        ASSERT_EQ(answer.target, "/1/onResult") << c.method << ": " << answer.body.toJsonText();
        EXPECT_EQ(answer.body["version"]["version"], Value(c.version)) << c.method;
        // A named Value keeps the rows alive through the loop and the comparison after it.
        const Value rows = answer.body["data"];
        ASSERT_TRUE(rows.isArray()) << c.method;
        for (const Value& row : rows.asArray()) EXPECT_EQ(row.asObject().classAlias(), c.alias) << c.method;
        EXPECT_EQ(plainRows(rows), data["methods"][c.method]["data"]) << c.method;
    }
}

TEST_F(StockCalls, UserGroupMayComeAsText) {
    // The other calls here mostly send the group as a number; both forms have to be accepted.
    EXPECT_EQ(call("getLanguages", {"4711"}).target, "/1/onResult");
}

TEST_F(StockCalls, StoresComeAsAPlainListWithOneStoreWithoutAPosition) {
    AmfMessage answer = call("getStores", {kUserGroup});
    // The body is the list itself, with no "data" or "version" around it as in the versioned
    // calls.
    ASSERT_TRUE(answer.body.isArray()) << answer.body.toJsonText();
    std::vector<std::string> names;
    for (const Value& store : answer.body.asArray()) {
        EXPECT_EQ(store.asObject().classAlias(), "com.corvane.quenlow.mobile.StoreVO");
        names.push_back(store["business"].asText());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Brisola Demo Photo Sydney", "Brisola Demo Photo Melbourne",
                                               "Brisola Demo Photo Brisbane", "Brisola Demo Photo Pop-up Kiosk"}));
    // Relies on the order checked just above, where the kiosk is the last store.
    const Value& kiosk = answer.body.asArray().back();
    EXPECT_TRUE(kiosk["latitude"].isNullish() && kiosk["longitude"].isNullish()) << kiosk.toJsonText();
}

TEST_F(StockCalls, MaincatsTakeThePlatformAmongTheirOwnFourArguments) {
    // The final false keeps the helper from appending platform and version, since this method
    // takes them in the middle of its own arguments.
    AmfMessage answer = call("getMaincats", {kUserGroup, "MobileAndroid", "2.3.0", 1}, false);
    ASSERT_EQ(answer.target, "/1/onResult") << answer.body.toJsonText();
    std::string codes;
    for (const Value& row : answer.body["data"].asArray()) codes += row["maincat"].asText();
    // The codes are joined in row order, so this one text checks both which categories come and
    // their sequence.
    EXPECT_EQ(codes, "DFSQCYGL");
    // Without the false the helper adds its two arguments to the four, and the backend refuses the
    // six.
    AmfMessage appended = call("getMaincats", {kUserGroup, "MobileAndroid", "2.3.0", 1});
    EXPECT_EQ(appended.body["faultString"], Value("AMFPHP_RUNTIME_ERROR:Expected 4 arguments, got 6"));
}

TEST_F(StockCalls, UpdateListsEveryServiceWithItsVersionAsUpdateVO) {
    AmfMessage answer = call("getUpdate", {kUserGroup});
    ASSERT_TRUE(answer.body.isArray()) << answer.body.toJsonText();
    nlohmann::json expected = stockData()["versions"];
    nlohmann::json seen = nlohmann::json::object();
    for (const Value& row : answer.body.asArray()) {
        EXPECT_EQ(row.asObject().classAlias(), "com.corvane.quenlow.mobile.UpdateVO");
        // Rows are keyed by service name, so the several translation rows fall together into one
        // entry and the last version read stays.
        seen[row["service_name"].asText()] = row["version_no"].asInteger();
    }
    // Comparing whole objects catches a missing service and an extra one as well as a wrong
    // version.
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(seen.contains("APP_SETTINGS_MOBILE"));
}

// The texts are versioned per language, so their rows name the language;
// every other service names nothing.
TEST_F(StockCalls, TheTranslationRowsNameEachLanguageAndTheOthersNoValues) {
    std::vector<std::string> translations;
    const Value rows = call("getUpdate", {kUserGroup}).body;
    for (const Value& row : rows.asArray()) {
        // One service has several rows, one per language, so they are collected in order; the
        // other rows must hold the text "[]", a string and not an empty list.
        if (row["service_name"].asText() == "GET_TRANSLATION_MOBILE")
            translations.push_back(row["values"].asText());
        else
            EXPECT_EQ(row["values"], Value("[]")) << row["service_name"].asText();
    }
    std::vector<std::string> expected;
    const nlohmann::json stock = stockData();
    for (const auto& language : stock["methods"]["getLanguages"]["data"])
        expected.push_back("[\"" + std::to_string(language["language_id"].get<long long>()) + "\"]");
    // With a single language the test couldn't tell a row per language from one row for the
    // service.
    ASSERT_GE(expected.size(), 2u);
    EXPECT_EQ(translations, expected);
}

TEST_F(StockCalls, ProductsOfAMaincatComeWithTheirObjectsAndTheirOwnVersion) {
    // Books bring their extra objects in lists beside "data": the book rows in "objs" and the
    // covers in "additional_objs".
    AmfMessage books = call("getProducts", {kUserGroup, "F", 200, 260});
    ASSERT_EQ(books.target, "/1/onResult") << books.body.toJsonText();
    EXPECT_EQ(books.body["data"][0].asObject().classAlias(), "com.corvane.quenlow.mobile.ProductVO");
    EXPECT_EQ(books.body["data"][0]["product_id"], Value(201));
    EXPECT_EQ(books.body["objs"][0].asObject().classAlias(), "com.corvane.quenlow.mobile.BookVO");
    EXPECT_EQ(books.body["additional_objs"][0].asObject().classAlias(), "com.corvane.quenlow.mobile.CoverVO");
    // The data file's "$alias" key must become the class alias of the row and not be sent as an
    // ordinary field.
    EXPECT_FALSE(books.body["objs"][0].asObject().has("$alias"));
    EXPECT_TRUE(books.body["prod_id_add_on"].isArray());

    std::vector<long long> prints;
    const Value printRows = call("getProducts", {kUserGroup, "D", 200, 260}).body["data"];
    for (const Value& row : printRows.asArray()) {
        prints.push_back(row["product_id"].asInteger());
    }
    // A second category shows that the rows are filtered: the prints come without book 201.
    EXPECT_EQ(prints, (std::vector<long long>{101, 102, 103}));
}

// An unknown category is no fault: the answer keeps its shape, with an empty "data" list.
TEST_F(StockCalls, AMaincatWithoutDataGetsEmptyRows) {
    AmfMessage prices = call("getProductPrices", {kUserGroup, "X"});
    ASSERT_TRUE(prices.body["data"].isArray()) << prices.body.toJsonText();
    EXPECT_TRUE(prices.body["data"].empty());
}

// A raised version stays raised for every later call to its backend: this
// suite has a backend of its own, so the other stock calls see the data's.
class RaisedStockVersion : public StockCalls {};

// Reads two versions, raises one through the admin address, and checks that only this one has
// moved, both in the update list and in the answers themselves. If F stood at 1 before, both
// places must show 2 afterwards, while D keeps its number.
TEST_F(RaisedStockVersion, ShowsInTheUpdateAndTheNextAnswer) {
    auto versionOf = [&](const std::string& service) {
        const Value rows = call("getUpdate", {kUserGroup}).body;
        for (const Value& row : rows.asArray()) {
            if (row["service_name"].asText() == service) return row["version_no"].asInteger();
        }
        // No listed service gave the name; -1 keeps a missing row apart from a version that was
        // read.
        return std::int64_t{-1};
    };
    // The versions are read, not assumed.
    std::int64_t before = versionOf("F_GET_PRODUCT_PRICES_MOBILE");
    // Prices of another category serve as the control that a raise touches one service only.
    std::int64_t printsBefore = versionOf("D_GET_PRODUCT_PRICES_MOBILE");
    HttpRequest raise("POST", backend().url("/admin/versions/F_GET_PRODUCT_PRICES_MOBILE/raise"));
    // The refused attempt must not raise anything: the later check expects before + 1, so a
    // version counted here would show as before + 2.
    EXPECT_EQ(fetch(raise).status, 401) << "raised without the credential";
    // The same request is sent again, now with the user name and password joined by a colon and
    // Base64 encoded, as HTTP Basic requires.
    raise.setHeader("Authorization", "Basic " + base64Encode(std::string(kUserName) + ":" + kPassword));
    HttpResponse r = fetch(raise);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(nlohmann::json::parse(r.body)["data"]["version_no"], before + 1);
    EXPECT_EQ(versionOf("F_GET_PRODUCT_PRICES_MOBILE"), before + 1);
    EXPECT_EQ(versionOf("D_GET_PRODUCT_PRICES_MOBILE"), printsBefore);
    EXPECT_EQ(call("getProductPrices", {kUserGroup, "F"}).body["version"]["version"], Value(before + 1));
    EXPECT_EQ(call("getProductPrices", {kUserGroup, "D"}).body["version"]["version"], Value(printsBefore));
}

TEST_F(StockCalls, PicturesAreServedAtTheAbsoluteImageFolderOfTheSettings) {
    aliases.registerAlias("com.corvane.quenlow.mobile.GeneralSettingsVO");
    AmfMessage settings = call("getStoreInfo", {kUserGroup});
    ASSERT_EQ(settings.body["data"].asObject().classAlias(), "com.corvane.quenlow.mobile.GeneralSettingsVO");
    const std::string imageDir = settings.body["data"]["image_dir"].asText();
    // The folder ends in a slash, so a file name can be appended to it directly, as is done below.
    EXPECT_EQ(imageDir, backend().url("/quenlowPHP/images/"));
    EXPECT_TRUE(settings.body["data"]["trading_hours"].isObject());

    AmfMessage languages = call("getLanguages", {kUserGroup});
    const Value english = languages.body["data"][0];
    // A picture's file name is made of two fields of its row: the image id, a dot and the
    // extension.
    HttpResponse picture = fetch(HttpRequest("GET", imageDir + std::to_string(english["image_id"].asInteger()) + "." +
                                                        english["image_extension"].asText()));
    EXPECT_EQ(picture.status, 200);
    // The first eight bytes are the PNG signature, which tells a real picture from an error page
    // sent with status 200.
    EXPECT_EQ(picture.body.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // An unknown picture has to answer 404, so that the 200 above means the file was found.
    EXPECT_EQ(fetch(HttpRequest("GET", imageDir + "999999.png")).status, 404);
}

TEST_F(StockCalls, RetailerAssetsHaveAbsoluteAddressesThatServeAPicture) {
    AmfMessage assets = call("getScreenTemplateAssets", {kUserGroup});
    std::vector<std::string> names;
    for (const Value& asset : assets.body["data"].asArray()) {
        // Name and language are joined because a name can occur for more than one language:
        // LOGO_HEADER comes as "LOGO_HEADER-0" and "LOGO_HEADER-2".
        names.push_back(asset["name"].asText() + "-" + asset["language_id"].toString());
        const std::string url = asset["url"].asText();
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // address begins with the image folder.
        EXPECT_EQ(url.rfind(backend().url("/quenlowPHP/images/"), 0), 0u) << url;
        EXPECT_EQ(fetch(HttpRequest("GET", url)).status, 200) << url;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"LOGO_SPLASH-0", "LOGO_HEADER-0", "BRISOLAAIR_TRANSFER_ICON-0",
                                               "LOGO_HEADER-2", "HOME_SLIDESHOW_1-0", "HOME_SLIDESHOW_2-0",
                                               "HOME_SLIDESHOW_3-0", "HOME_SLIDESHOW_1-2"}));
    // The slides are large JPEG pictures of their own.
    const auto slide = fetch(HttpRequest("GET", backend().url("/quenlowPHP/images/slides/home_1.jpg")));
    // A JPEG file starts with these three bytes; the length is given because the text is compared
    // as raw bytes.
    EXPECT_EQ(slide.body.substr(0, 3), std::string("\xFF\xD8\xFF", 3));
    EXPECT_GT(slide.body.size(), 20000u);
}

TEST_F(StockCalls, TranslationOfLanguageZeroAskedAsMinusOneIsTheDefaultLanguage) {
    struct Case {
        Value asked;
        long long languageId;
        const char* title;
    };
    // Runs the three languages in both argument forms, six calls in all: -1 must give language 1
    // just as asking for 1 does, and 2 must give its own title.
    for (bool transfers : {false, true})
        for (const Case& c : {Case{-1, 1, "Brisola Demo Photo"}, Case{2, 2, "Brisola Démo Photo"},
                              Case{1, 1, "Brisola Demo Photo"}}) {
            // The BrisolaAir transfer mode ends the call with an empty list.
            Value::Array args{kUserGroup, c.asked, "MobileAndroid", "2.3.0"};
            // Has to come last, which is why platform and version are written out in args and the
            // helper is told not to append them.
            if (transfers) args.push_back(Value::array());
            AmfMessage answer = call("getTranslation", args, false);
            std::string asked = c.asked.toString() + (transfers ? " in the transfer mode" : "");
            EXPECT_EQ(answer.body["language_id"], Value(c.languageId)) << asked << ": " << answer.body.toJsonText();
            // The texts come in the locale file's form: key and text pairs under "values".
            EXPECT_EQ(answer.body["data"]["values"][0], Value::array({"appTitle", c.title})) << asked;
            EXPECT_TRUE(answer.body["version"].isObject()) << asked;
        }
}

// Covers three lookups by id. Ids without a product are left out without a fault, while an id of
// the wrong type is refused.
TEST_F(StockCalls, CartRefreshAnswersOnlyTheProductsAndPaperTypesAskedFor) {
    aliases.registerAlias("com.corvane.quenlow.mobile.PaperTypeVO");
    auto ids = [](const Value& rows, const char* key) {
        std::vector<long long> out;
        for (const Value& row : rows.asArray()) out.push_back(row[key].asInteger());
        return out;
    };
    // 999 has no product, so only 102 and 201 come back, each with two price rows: 102, 102, 201,
    // 201.
    AmfMessage prices = call("getPricesByProducts", {kUserGroup, Value::array({102, 201, 999})});
    ASSERT_TRUE(prices.body.isObject()) << prices.body.toJsonText();
    EXPECT_EQ(ids(prices.body["products"], "product_id"), (std::vector<long long>{102, 201}));
    EXPECT_EQ(ids(prices.body["prices"], "product_id"), (std::vector<long long>{102, 102, 201, 201}));
    EXPECT_EQ(prices.body["prices"][0].asObject().classAlias(), "com.corvane.quenlow.mobile.ProductPriceVO");

    const Value papers = call("getPaperTypesByIds", {kUserGroup, Value::array({2})}).body;
    // The id asked for is that of the paper type, not of a product; type 2 is offered for three
    // prints and so gives three rows.
    EXPECT_EQ(ids(papers, "product_id"), (std::vector<long long>{101, 102, 103}));
    EXPECT_EQ(papers[0].asObject().classAlias(), "com.corvane.quenlow.mobile.PaperTypeVO");

    // Here the ids come first and the group second, the other way round from the two calls above.
    const Value addOns = call("getProductsById", {Value::array({103}), "4711"}).body;
    EXPECT_EQ(ids(addOns, "product_id"), (std::vector<long long>{103}));
    EXPECT_EQ(addOns[0].asObject().classAlias(), "com.corvane.quenlow.mobile.ProductVO");

    // Unlike the user group, an id inside the list may not come as text.
    EXPECT_EQ(call("getPaperTypesByIds", {kUserGroup, Value::array({"2"})}).body["faultString"],
              Value("AMFPHP_RUNTIME_ERROR:An id is not a number"));
}

TEST_F(StockCalls, PageLayoutsComeAsFourListsWithTheirVersion) {
    AmfMessage answer = call("getAllPageLayouts", {"4711"});
    ASSERT_EQ(answer.target, "/1/onResult") << answer.body.toJsonText();
    for (const char* list : {"page_layouts_groups", "page_layouts", "page_layouts_groups_page_layouts_lks",
                             "page_layouts_groups_maincat_lks"}) {
        // Checks only that the list has rows; an absent list should count as empty too, so the
        // name is printed with the failure.
        EXPECT_FALSE(answer.body["data"][list].empty()) << list;
    }
    EXPECT_EQ(answer.body["version"]["version"], Value(1));
}

// Four calls look promotions up, by code with and without a session and by id. Their answers are
// plain lists without a version.
TEST_F(StockCalls, PromoCodesFindTheirCodePromotionsOnly) {
    auto ids = [](const Value& rows) {
        std::vector<long long> out;
        for (const Value& row : rows.asArray()) out.push_back(row["PROMOTION_ID"].asInteger());
        return out;
    };
    // "" is the code of the automatic promotion, which no code may fetch.
    const Value codes = Value::array({"BOOK5", "FREESHIP", "book5", ""});
    // Four codes give two promotions: BOOK5 and FREESHIP find theirs, "book5" adds no second row,
    // and the empty code finds nothing.
    EXPECT_EQ(ids(call("getManualPromotions", {"session-1", kUserGroup, codes}).body), (std::vector<long long>{2, 4}));
    EXPECT_EQ(ids(call("getGuestManualPromotions", {kUserGroup, codes}).body), (std::vector<long long>{2, 4}));
    EXPECT_TRUE(call("getGuestManualPromotions", {kUserGroup, Value::array({"NOPE"})}).body.empty());
    // The rows come in the backend's order and not in the order asked, so 3, 1, 99 gives 1, 3, and
    // the unknown 99 is skipped. The session may be null here.
    EXPECT_EQ(ids(call("getPromotionsList", {nullptr, kUserGroup, Value::array({3, 1, 99})}).body),
              (std::vector<long long>{1, 3}));
    // A single code sent as text is refused; it has to be wrapped in a list.
    EXPECT_EQ(call("getGuestManualPromotions", {kUserGroup, "BOOK5"}).body["faultString"],
              Value("AMFPHP_RUNTIME_ERROR:Codes are not a list"));
}

// Each kiosk store charges its deliveries its own way: by the order, by the
// main category or by the product; the retailer's own settings charge none.
TEST_F(StockCalls, EachKioskStoreHasItsOwnDeliveryChargeMethod) {
    // Registered here because the settings row is a GeneralSettingsVO, which SetUp leaves out.
    aliases.registerAlias("com.corvane.quenlow.mobile.GeneralSettingsVO");
    const struct {
        long long group;
        const char* method;
        double price;
    } rows[] = {{kUserGroup, "", 0}, {4712, "ORDER", 5.0}, {4713, "MAINCAT", 0}, {4714, "PRODUCT", 0}};
    // Only the store charging by the order carries a price, 5.0; for the other methods the order
    // price must be 0, and the retailer's method is an empty text.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.group);
        AmfMessage settings = call("getStoreInfo", {row.group});
        ASSERT_EQ(settings.target, "/1/onResult") << settings.body.toJsonText();
        EXPECT_EQ(settings.body["data"]["kiosk_delivery_charge_method"], Value(row.method));
        EXPECT_EQ(settings.body["data"]["kiosk_order_delivery_price"].toNumber(), row.price);
        EXPECT_EQ(settings.body["data"]["currency_symbol"], Value("$")) << "the retailer's other settings stay";
    }
}

// The application keeps the contact of the general settings as the store it
// orders for: each store's settings name that store, the retailer's its own.
TEST_F(StockCalls, EachStoresSettingsNameTheStoreAsTheirContact) {
    // Needed for the settings row, as in the other tests that read getStoreInfo.
    aliases.registerAlias("com.corvane.quenlow.mobile.GeneralSettingsVO");
    const struct {
        long long group;
        const char* business;
        const char* address;
        const char* phone;
    } rows[] = {{kUserGroup, "Brisola Demo Photo", "12 George Street", "02 9000 0000"},
                {4712, "Brisola Demo Photo Sydney", "12 George Street", "02 9000 0001"},
                {4715, "Brisola Demo Photo Pop-up Kiosk", nullptr, nullptr}};
    // The group asked for must come back as user_group_id, while ho_user_id stays the retailer's
    // for each store: asking for 4712 gives 4712 and kUserGroup.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.group);
        AmfMessage settings = call("getStoreInfo", {row.group});
        ASSERT_EQ(settings.target, "/1/onResult") << settings.body.toJsonText();
        const Value& data = settings.body["data"];
        EXPECT_EQ(data["business"], Value(row.business));
        EXPECT_EQ(data["user_group_id"].toInt64(), row.group);
        EXPECT_EQ(data["ho_user_id"].toInt64(), kUserGroup);
        // A null in the table means that the field is not checked, not that it must be empty; the
        // kiosk's row leaves out both address and phone.
        if (row.address) {
            EXPECT_EQ(data["address"], Value(row.address));
        }
        if (row.phone) {
            EXPECT_EQ(data["phone"], Value(row.phone));
        }
        EXPECT_EQ(data["currency_symbol"], Value("$")) << "the retailer's other settings stay";
    }
}
