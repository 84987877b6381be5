/*
 * Checks the calls an application makes before it is tied to a retailer: the retailer list, the
 * store code, languages, translations and skins. The first two are REST routes with a JSON
 * envelope. The others go through the AMF gateway, where the answer may itself be text holding XML
 * or JSON that has to be parsed a second time. All of them use the suite's shared backend and only
 * read from it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "demo/DemoBackendFixture.h"

using namespace platform;
using namespace demo_tests;

TEST_F(DemoBackendTest, GenericRetailersListTheDemoRetailerWithItsChainsThenTheOthers) {
    HttpResponse r = rest("GET", "/MobileAndroid/generic_retailers?suppliers=3,4");
    ASSERT_EQ(r.status, 200) << r.body;
    nlohmann::json data = nlohmann::json::parse(r.body)["data"];
    // Asserted before the entries are used by index: the demo retailer and three others.
    ASSERT_EQ(data.size(), 4u);
    EXPECT_EQ(data[0]["userGroupId"], kUserGroup);
    EXPECT_EQ(data[0]["name"], "Brisola Demo Photo");
    EXPECT_EQ(data[0]["chains"].size(), 3u);
    std::vector<std::string> others;
    // Starts at 1 because the demo retailer was checked above. Number and name are joined into one
    // text, so a single comparison covers both and the order.
    for (std::size_t i = 1; i < data.size(); ++i)
        others.push_back(std::to_string(data[i]["userGroupId"].get<int>()) + " " + data[i]["name"].get<std::string>());
    // One without a language, one of user group 0 (which the application sets aside).
    EXPECT_EQ(others, (std::vector<std::string>{"5101 Harbour Prints", "5102 Nordic Prints", "0 Closed Photo"}));
}

TEST_F(DemoBackendTest, StoreCodeFindsTheRetailerOfThatCodeOnly) {
    struct Case {
        const char* code;
        int status;
    };
    // The code has to match whole and in its case: lower case, one character more and one less all
    // find nothing.
    for (const Case& c : {Case{"DEMO", 200}, Case{"demo", 404}, Case{"DEMO1", 404}, Case{"DEM", 404}}) {
        HttpResponse r = rest("GET", std::string("/MobileIOS/store_code/") + c.code);
        EXPECT_EQ(r.status, c.status) << c.code;
        nlohmann::json envelope = nlohmann::json::parse(r.body);
        // A refusal has a JSON body too, which is why the envelope is parsed before the cases
        // part.
        if (c.status == 200) {
            EXPECT_EQ(envelope["data"]["userGroupId"], kUserGroup);
        } else {
            EXPECT_EQ(envelope["error"]["name"], "INVALID_STORE_CODE") << c.code;
        }
    }
}

TEST_F(DemoBackendTest, GenericLanguagesComeAsXmlWithTheImageFolder) {
    AmfMessage answer = call("getGenericLanguagesXml", {});
    ASSERT_TRUE(answer.body.isText()) << answer.body.toJsonText();
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(answer.body.asText().c_str()));
    pugi::xml_node root = doc.child("languages");
    // pugixml gives an empty string for a missing attribute, so its absence fails the comparison
    // and does not crash.
    EXPECT_EQ(std::string(root.attribute("imageDir").value()), backend().url("/quenlowPHP/images/"));
    std::string codes;
    // The codes are joined without a separator, so "en" followed by "fr" gives "enfr" and the
    // order is checked as well.
    for (pugi::xml_node language : root.children("language")) codes += language.child_value("language_code");
    EXPECT_EQ(codes, "enfr");
}

TEST_F(DemoBackendTest, GenericTranslationsAreTheDictionaryAsText) {
    AmfMessage french = call("getGenericTranslations", {2});
    ASSERT_TRUE(french.body.isText()) << french.body.toJsonText();
    // The dictionary is a JSON text inside the AMF answer. Each entry of "values" is a pair of key
    // and translation, and the second one is compared whole.
    EXPECT_EQ(nlohmann::json::parse(french.body.asText())["values"][1],
              nlohmann::json::array({"buttonOrderNow", "Commander"}));
    AmfMessage unknown = call("getGenericTranslations", {9});
    // The fault string holds a code and a message with a colon between them, and both are part of
    // what is expected.
    EXPECT_EQ(unknown.body["faultString"], Value("UNKNOWN_LANGUAGE:No translation for this language"));
}

TEST_F(DemoBackendTest, SkinsListStyleFilesTheBackendServes) {
    AmfMessage answer = call("getSkins", {kUserGroup});
    const Value data = answer.body["data"];
    ASSERT_TRUE(data.isArray()) << answer.body.toJsonText();
    std::string types;
    // The types are collected with a space after each, which is why the expected text ends in one.
    for (const Value& skin : data.asArray()) {
        types += skin["type"].asText() + " ";
        const std::string url = skin["file_url"].asText();
        // The listed address must begin with the backend's own skin folder; it is then fetched
        // exactly as listed.
        EXPECT_EQ(url.rfind(backend().url("/quenlowPHP/skins/"), 0), 0u) << url;
        HttpResponse file = fetch(HttpRequest("GET", url));
        EXPECT_EQ(file.status, 200) << url;
        // A brace shows that the file holds style rules and is not empty.
        EXPECT_NE(file.body.find('{'), std::string::npos) << url;
    }
    EXPECT_EQ(types, "phone tablet all ");
    EXPECT_TRUE(answer.body["version"]["version"].isNumber()) << answer.body.toJsonText();
    EXPECT_EQ(fetch(HttpRequest("GET", backend().url("/quenlowPHP/skins/none.css"))).status, 404);
}
