#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "demo/DemoBackendFixture.h"
#include "mobile/model/transient/DesignTemplate.h"

using namespace platform;
using namespace demo_tests;

namespace {

class DesignTemplates : public DemoBackendTest {
protected:
    // The envelope's data of a REST GET; null when it did not succeed.
    nlohmann::json data(const std::string& route, int expectedStatus = 200) {
        HttpResponse response = rest("GET", route);
        EXPECT_EQ(response.status, expectedStatus) << route << ": " << response.body;
        nlohmann::json envelope = nlohmann::json::parse(response.body, nullptr, false);
        return envelope.value("status", "") == "success" ? envelope["data"] : nlohmann::json();
    }
    std::string ug() const { return "/" + std::to_string(kUserGroup); }
};

std::vector<std::string> names(const nlohmann::json& list) {
    std::vector<std::string> out;
    for (const auto& entry : list) out.push_back(entry.value("name", ""));
    return out;
}

}  // namespace

TEST_F(DesignTemplates, CategoriesOfAMaincatWithAbsolutePictures) {
    nlohmann::json cards = data(ug() + "/design_template/categories/Q/1");
    EXPECT_EQ(names(cards), (std::vector<std::string>{"Birthday", "Thank you", "Kids' birthday"}));
    EXPECT_EQ(cards[2]["parentDesignTemplateCategoryId"], 61);
    const std::string picture = cards[0]["imageUrl"];
    EXPECT_EQ(picture.rfind(backend().url("/quenlowPHP/images/"), 0), 0u) << picture;
    EXPECT_EQ(fetch(HttpRequest("GET", picture)).status, 200);

    EXPECT_EQ(data(ug() + "/design_template/categories/D/1"), nlohmann::json::array());
    nlohmann::json refused = nlohmann::json::parse(rest("GET", "/1234/design_template/categories/Q/1").body);
    EXPECT_EQ(refused["error"]["name"], "INVALID_USER_GROUP");
}

TEST_F(DesignTemplates, TemplatesOfAProductComeByEitherRouteAndServeTheirFiles) {
    nlohmann::json plain = data(ug() + "/design_template/by_product/601/1");
    EXPECT_EQ(data(ug() + "/design_template/by_product/601/size/148/210/padding/3/3/1"), plain);
    EXPECT_EQ(names(plain["designTemplates"]), (std::vector<std::string>{"Balloons", "Confetti", "Thanks"}));
    EXPECT_EQ(plain["designTemplatesCategoryLks"].size(), 3u);

    // The addresses the application makes of a template: the SVG and a thumbnail.
    mobile::model::transient::DesignTemplate made;
    made.width = plain["designTemplates"][0]["width"];
    made.height = plain["designTemplates"][0]["height"];
    made.setTemplateUrl(plain["designTemplates"][0]["url"].get<std::string>());
    HttpResponse svg = fetch(HttpRequest("GET", plain["designTemplates"][0]["url"].get<std::string>()));
    EXPECT_EQ(svg.status, 200);
    EXPECT_NE(svg.body.find("<svg"), std::string::npos);
    for (int size : {100, 600, 2000}) {
        const std::string thumbnail = made.getImageUrl(size, size);
        HttpResponse jpeg = fetch(HttpRequest("GET", thumbnail));
        EXPECT_EQ(jpeg.status, 200) << thumbnail;
        EXPECT_EQ(jpeg.body.substr(0, 3), std::string("\xff\xd8\xff", 3)) << thumbnail;
    }

    nlohmann::json none = data(ug() + "/design_template/by_product/101/1");
    EXPECT_EQ(none["designTemplates"], nlohmann::json::array());
    EXPECT_EQ(none["designTemplatesCategoryLks"], nlohmann::json::array());
}
