/*
 * Follows design templates from their category lists to the files they are made of. JSON routes
 * give the categories, the templates and the links between the two; the addresses found there, or
 * built from them by the application's own model, are then fetched as SVG or JPEG. Served
 * templates and fonts are compared byte for byte with the files in the source tree, so the tests
 * need that tree at run time. Thumbnails are decoded and checked by sampling pixels at places
 * worked out from the template's measurements.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

#include "demo/DemoBackendFixture.h"
#include "mobile/model/transient/DesignTemplate.h"
#include "platform/display/ImageCodec.h"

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
    // The user group as the leading part of a route, since these routes name no platform.
    std::string ug() const { return "/" + std::to_string(kUserGroup); }
};

// An entry without a name gives an empty string, so it still shows up in the comparison instead of
// shortening the list.
std::vector<std::string> names(const nlohmann::json& list) {
    std::vector<std::string> out;
    for (const auto& entry : list) out.push_back(entry.value("name", ""));
    return out;
}

}  // namespace

TEST_F(DesignTemplates, CategoriesOfAMaincatWithAbsolutePictures) {
    nlohmann::json cards = data(ug() + "/design_template/categories/Q/1");
    // Vectors are compared, so the order of the categories counts as well as their names.
    EXPECT_EQ(names(cards), (std::vector<std::string>{"Birthday", "Thank you", "Kids' birthday"}));
    EXPECT_EQ(cards[2]["parentDesignTemplateCategoryId"], 61);
    const std::string picture = cards[0]["imageUrl"];
    // Searching backwards from position 0 can only match at the start, so this asks whether the
    // address begins with the backend's own image folder.
    EXPECT_EQ(picture.rfind(backend().url("/quenlowPHP/images/"), 0), 0u) << picture;
    EXPECT_EQ(fetch(HttpRequest("GET", picture)).status, 200);

    // A maincat without categories is a success with an empty list, not an error; data() has
    // checked the 200.
    EXPECT_EQ(data(ug() + "/design_template/categories/D/1"), nlohmann::json::array());
    // Read with rest() directly, because data() returns null for a refusal and would drop the
    // error's name.
    nlohmann::json refused = nlohmann::json::parse(rest("GET", "/1234/design_template/categories/Q/1").body);
    EXPECT_EQ(refused["error"]["name"], "INVALID_USER_GROUP");
}

TEST_F(DesignTemplates, TemplatesOfAProductComeByEitherRouteAndServeTheirFiles) {
    nlohmann::json plain = data(ug() + "/design_template/by_product/601/1");
    // Both routes have to give the same record, so the checks on the first one below hold for the
    // second too.
    EXPECT_EQ(data(ug() + "/design_template/by_product/601/size/148/210/padding/3/3/1"), plain);
    EXPECT_EQ(names(plain["designTemplates"]), (std::vector<std::string>{"Balloons", "Confetti", "Thanks"}));
    EXPECT_EQ(plain["designTemplatesCategoryLks"].size(), 3u);

    // The addresses the application makes of a template: the SVG and a thumbnail.
    mobile::model::transient::DesignTemplate made;
    // Size and address come from the served record, so the thumbnail addresses fetched below are
    // the ones the application would ask for, not ones spelled out in the test.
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
        // The opening bytes of a JPEG: an error text sent with status 200 would fail here.
        EXPECT_EQ(jpeg.body.substr(0, 3), std::string("\xff\xd8\xff", 3)) << thumbnail;
    }

    // A product without templates keeps both keys, each with an empty list, so a reader need not
    // handle a missing one.
    nlohmann::json none = data(ug() + "/design_template/by_product/101/1");
    EXPECT_EQ(none["designTemplates"], nlohmann::json::array());
    EXPECT_EQ(none["designTemplatesCategoryLks"], nlohmann::json::array());
}

namespace {

std::string fileText(const std::string& relative) {
    // Opened as binary so that the bytes are compared as they stand, without line ends being
    // translated. A file that cannot be opened gives an empty string.
    std::ifstream in(std::string(BRISOLA_SOURCE_DIR) + "/" + relative, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

}  // namespace

TEST_F(DesignTemplates, CanvasCategoriesGoTwoLevelsDeepAndATemplateSitsInTwo) {
    nlohmann::json canvas = data(ug() + "/design_template/categories/C/1");
    std::map<int, int> parentOf;
    // Keyed by category, so a repeated id would fold into one entry; the count below is of
    // distinct categories.
    for (const auto& c : canvas) parentOf[c["designTemplateCategoryId"]] = c["parentDesignTemplateCategoryId"];
    ASSERT_EQ(parentOf.size(), 5u);
    int deepest = 0;
    for (const auto& [id, parent] : parentOf) {
        int depth = 1;
        // Climbs from parent to parent until 0, which marks the top. A category with parent 0 has
        // depth 1 and its child depth 2. A parent that is not in the list makes at() throw, which
        // fails the test.
        for (int at = parent; at != 0; at = parentOf.at(at)) ++depth;
        deepest = std::max(deepest, depth);
    }
    EXPECT_EQ(deepest, 2);

    nlohmann::json record = data(ug() + "/design_template/by_product/701/1");
    std::map<std::string, std::set<int>> categoriesOf;
    for (const auto& link : record["designTemplatesCategoryLks"])
        categoriesOf[link["designTemplateId"]].insert(link["designTemplateCategoryId"].get<int>());
    EXPECT_EQ(categoriesOf["canvas-city"], (std::set<int>{72, 75}));
    // A template may only be linked to categories which the category route also lists, or it could
    // not be reached through them.
    for (const auto& [id, categories] : categoriesOf)
        for (int category : categories) EXPECT_TRUE(parentOf.count(category)) << id << " in " << category;
}

// The templates a design downloads are the retailer's own files: the full
// dialect, a malformed and an empty one.
TEST_F(DesignTemplates, TheRetailersTemplateFilesAreServedAsTheyStand) {
    for (const char* name : {"card-balloons", "canvas-city", "canvas-broken", "canvas-empty"}) {
        SCOPED_TRACE(name);
        HttpResponse svg = fetch(HttpRequest("GET", backend().url(std::string("/quenlowPHP/templates/") + name + ".svg?v=1")));
        EXPECT_EQ(svg.status, 200);
        // The whole text is compared, so the malformed and the empty template must come through
        // unrepaired as well.
        EXPECT_EQ(svg.body, fileText(std::string("demo/data/templates/") + name + ".svg"));
    }
}

// Each picture and font a template names comes at its address with the
// template's query string, and not without it; the clip-art is also in the
// design pictures' size folders.
TEST_F(DesignTemplates, PicturesAndFontsComeOnlyWithTheTemplatesQueryString) {
    const std::string base = backend().url("/quenlowPHP/templates/");
    const struct {
        std::string file;
        // A string with an explicit length where the bytes contain zeros: built from a plain
        // literal, the font's opening would end at its first zero and leave nothing to compare.
        std::string magic;
    } rows[] = {{"balloons-back.png", "\x89PNG"}, {"balloons-inside.png", "\x89PNG"}, {"city-back.png", "\x89PNG"},
                {"clipart/balloon.png", "\x89PNG"}, {"clipart/star.png", "\x89PNG"}, {"clipart/sun.png", "\x89PNG"},
                {"Raleway-Bold.ttf", std::string("\0\1\0\0", 4)}, {"Raleway-Medium.ttf", std::string("\0\1\0\0", 4)},
                {"LiberationSans-Regular.ttf", std::string("\0\1\0\0", 4)}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        HttpResponse served = fetch(HttpRequest("GET", base + row.file + "?v=1"));
        EXPECT_EQ(served.status, 200);
        EXPECT_EQ(served.body.substr(0, row.magic.size()), row.magic);
        // Pictures are checked by their opening bytes only, fonts in full against the
        // application's own font files.
        if (row.file.find(".ttf") != std::string::npos) {
            EXPECT_EQ(served.body, fileText("app/fonts/" + row.file));
        }
        // Both a missing query string and one with another value are turned away, so an
        // application that drops or alters it is noticed.
        EXPECT_EQ(fetch(HttpRequest("GET", base + row.file)).status, 404);
        EXPECT_EQ(fetch(HttpRequest("GET", base + row.file + "?v=2")).status, 404);
    }
    // Where the designer asks for a template's pictures: in the size folders
    // before the file name.
    for (const char* size : {"small", "medium", "large"})
        for (const std::string& picture : {std::string("clipart/") + size + "/sun.png", std::string(size) + "/city-back.png"}) {
            // The size folder goes directly before the file name: "clipart/small/sun.png" for a
            // picture in a folder, "small/city-back.png" for one beside the templates.
            HttpResponse served = fetch(HttpRequest("GET", base + picture + "?v=1"));
            EXPECT_EQ(served.status, 200) << picture;
            EXPECT_EQ(served.body.substr(0, 4), "\x89PNG") << picture;
        }
    // The right query string alone is not enough: a name that is not served and a path that leaves
    // the folder stay not found.
    EXPECT_EQ(fetch(HttpRequest("GET", base + "DejaVuSans.svg?v=1")).status, 404);
    EXPECT_EQ(fetch(HttpRequest("GET", base + "../accounts.json?v=1")).status, 404);
    // At the design pictures' address the same clip-art comes without a query string.
    for (const char* size : {"small", "medium", "large"})
        EXPECT_EQ(fetch(HttpRequest("GET", backend().url(std::string("/quenlowPHP/designs/clipart/") + size + "/sun.png"))).status,
                  200)
            << size;
}

// The thumbnails are librsvg's drawing of each template (a card's front):
// the card's grey photo box shows where the template puts it; one librsvg
// cannot read gets a plain card.
TEST_F(DesignTemplates, ThumbnailsAreDrawnFromTheTemplatesByLibrsvg) {
    // Gives null for a JPEG that cannot be decoded, so each use asserts the bitmap before reading
    // pixels.
    auto thumbnail = [&](const std::string& name) {
        HttpResponse jpeg = fetch(HttpRequest("GET", backend().url("/quenlowPHP/templates/small/" + name + ".jpg?v=1")));
        EXPECT_EQ(jpeg.status, 200) << name;
        auto decoded = ImageCodec::decode(reinterpret_cast<const uint8_t*>(jpeg.body.data()), jpeg.body.size());
        return decoded.ok() ? decoded.bitmap : nullptr;
    };
    // Compares red, green and blue with a tolerance of 12 each, as JPEG does not keep colours
    // exact; alpha is left out. Against 0xCC a channel of 0xC0 still passes and 0xBF does not.
    auto near = [](uint32_t pixel, uint32_t rgb) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((pixel >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) > 12) return false;
        return true;
    };
    // card-balloons: 148 x 210 drawn 200 wide; its first photo box (81, 22,
    // 60 x 120, on the front, right of the fold at 74) in #cccccc.
    auto card = thumbnail("card-balloons");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->width(), 200);
    // Turns template units into thumbnail pixels, about 1.35 to one. The middle of the photo box,
    // (111, 82) in the template, is looked up near (150, 110); the point (40, 65), left of the
    // fold, at (54, 87).
    const double scale = 200.0 / 148;
    EXPECT_TRUE(near(card->getPixel32(int((81 + 30) * scale), int((22 + 60) * scale)), 0xCCCCCC));
    EXPECT_FALSE(near(card->getPixel32(int(40 * scale), int(65 * scale)), 0xCCCCCC))
        << "the photo box reaches over the fold onto the back";
    // The corner colour tells a drawn thumbnail from the stand-by card, which the broken template
    // below has to show at the same spot.
    EXPECT_FALSE(near(card->getPixel32(3, 3), 0xF2EBD9)) << "not the plain card";
    // The card's front only: the inside's turned photo box (82, 140, 56 x 50)
    // is not drawn over it.
    EXPECT_FALSE(near(card->getPixel32(int(110 * scale), int(185 * scale)), 0xCCCCCC));
    auto broken = thumbnail("canvas-broken");
    ASSERT_TRUE(broken);
    EXPECT_TRUE(near(broken->getPixel32(3, 3), 0xF2EBD9)) << "the plain card";
}
