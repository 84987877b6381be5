#include <gtest/gtest.h>

#include "social/SocialTestSupport.h"
#include "social/fb/api/FacebookAPI.h"
#include "social/util/DateText.h"

using common::util::date::Date;
using nlohmann::json;
using social::fb::api::FacebookAPI;

namespace {

double utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return social::util::utcMilliseconds(y, mo, d, h, mi, s);
}

}  // namespace

TEST(FacebookAPI, TheLargestSizeBecomesTheImageAndTheRestThumbnails) {
    auto image = FacebookAPI::parseImage(json::parse(R"({
        "id": "p1", "created_time": "2019-05-04T10:20:30+0000",
        "images": [{"source": "https://cdn.test/960", "width": 960, "height": 640},
                   {"source": "https://cdn.test/130", "width": 130, "height": 87},
                   {"source": "", "width": 2000, "height": 2000},
                   {"source": "https://cdn.test/480", "width": 480, "height": 320},
                   {"source": "https://cdn.test/zero", "width": 0, "height": 10}]})"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->id, "p1");
    EXPECT_EQ(image->source, "https://cdn.test/960");
    EXPECT_EQ(image->width, 960);
    EXPECT_EQ(image->height, 640);
    ASSERT_EQ(image->thumbnails.size(), 2u);
    EXPECT_EQ(image->thumbnails[0].width, 130);
    EXPECT_EQ(image->thumbnails[0].height, 87);
    EXPECT_EQ(image->thumbnails[1].source, "https://cdn.test/480");
    ASSERT_TRUE(image->dateTaken);
    EXPECT_EQ(image->dateTaken->time(), utc(2019, 5, 4, 10, 20, 30));

    // Equal sizes: the earlier one stays the image.
    auto tie = FacebookAPI::parseImage(json::parse(R"({"id": "p2", "images": [
        {"source": "a", "width": 640, "height": 480}, {"source": "b", "width": 480, "height": 640}]})"));
    ASSERT_TRUE(tie);
    EXPECT_EQ(tie->source, "a");
    EXPECT_FALSE(tie->dateTaken);

    EXPECT_FALSE(FacebookAPI::parseImage(json::parse(R"({"id": "p3", "images": [{"width": 5, "height": 5}]})")));
    EXPECT_FALSE(FacebookAPI::parseImage(json::parse(R"({"images": [{"source": "a", "width": 5, "height": 5}]})")));
    EXPECT_FALSE(FacebookAPI::parseImage(json::parse(R"({"id": "p4"})")));
}

TEST(FacebookAPI, BackdatedTimeWinsAndANullOneCountsAsNone) {
    auto backdated = FacebookAPI::parseImage(json::parse(R"({"id": "p", "backdated_time": "2001-02-03T04:05:06+0000",
        "created_time": "2019-01-01T00:00:00+0000", "images": [{"source": "a", "width": 5, "height": 5}]})"));
    ASSERT_TRUE(backdated && backdated->dateTaken);
    EXPECT_EQ(backdated->dateTaken->time(), utc(2001, 2, 3, 4, 5, 6));
    auto nulled = FacebookAPI::parseImage(json::parse(R"({"id": "p", "backdated_time": null,
        "created_time": "2019-01-01T00:00:00+0000", "images": [{"source": "a", "width": 5, "height": 5}]})"));
    ASSERT_TRUE(nulled);
    EXPECT_FALSE(nulled->dateTaken);
}

TEST(FacebookAPI, ReadsGraphDatesInTheirZone) {
    social_tests::PinnedZone zone("America/New_York");  // UTC-5 in January
    struct Case {
        json text;
        std::optional<double> expected;
    } cases[] = {
        {"2018-01-15T13:45:59+0000", utc(2018, 1, 15, 13, 45, 59)},
        {"2018-01-15T13:45:59Z", utc(2018, 1, 15, 13, 45, 59)},
        {"2018-01-15T13:45:59+0200", utc(2018, 1, 15, 11, 45, 59)},
        {"2018-01-15T13:45:59-0130", utc(2018, 1, 15, 15, 15, 59)},
        // No zone: the device's time.
        {"2018-01-15T13:45:59", utc(2018, 1, 15, 18, 45, 59)},
        {"2018-01-15", utc(2018, 1, 15, 5)},
        {"2018/01/15T13:45:59+0000", 0.0},
        {"2018-01T10:00:00+0000", 0.0},
        {nullptr, std::nullopt},
        {12, std::nullopt},
    };
    for (const auto& c : cases) {
        auto date = FacebookAPI::parseDate(c.text);
        ASSERT_EQ(date.has_value(), c.expected.has_value()) << c.text.dump();
        if (date) {
            EXPECT_EQ(date->time(), *c.expected) << c.text.dump();
        }
    }
}

TEST(FacebookAPI, ValidatesRepliesAndFindsTheNextPage) {
    struct Case {
        const char* reply;
        std::vector<std::string> required;
        std::optional<std::string> error;
    } cases[] = {
        {R"({"error": {"type": "OAuthException", "message": "Invalid token"}, "data": []})", {"data"},
         "OAuthException: Invalid token"},
        {R"({"error": "bad"})", {}, "Error: bad"},
        {R"({"data": []})", {"data", "post_id"}, "Missing property post_id"},
        {R"({"id": "1"})", {"data"}, "Missing property data"},
        {R"({"post_id": "1_2"})", {"post_id"}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(FacebookAPI::validateRespone(json::parse(c.reply), c.required), c.error) << c.reply;

    EXPECT_EQ(FacebookAPI::getNextPageRequest(json::parse(R"({"paging": {"next": "https://g.test/n?after=2"}})"))->url,
              "https://g.test/n?after=2");
    EXPECT_FALSE(FacebookAPI::getNextPageRequest(json::parse(R"({"paging": {"next": ""}})")));
    EXPECT_FALSE(FacebookAPI::getNextPageRequest(json::parse(R"({"paging": null})")));
    EXPECT_FALSE(FacebookAPI::getNextPageRequest(json::parse(R"({"data": []})")));
}

TEST(FacebookAPI, ParseImagesStopsAtTheLimit) {
    json data = json::array();
    for (int i = 0; i < 10; ++i)
        data.push_back({{"id", std::to_string(i)}, {"images", {{{"source", "s"}, {"width", 1}, {"height", 1}}}}});
    data[2]["images"] = json::array();  // no image: not counted
    for (auto [limit, count] : std::vector<std::pair<int, size_t>>{{0, 9}, {-1, 9}, {4, 4}, {20, 9}}) {
        std::vector<social::core::vo::Image> images;
        FacebookAPI::parseImages(data, images, limit);
        EXPECT_EQ(images.size(), count) << limit;
    }
    std::vector<social::core::vo::Image> four;
    FacebookAPI::parseImages(data, four, 4);
    EXPECT_EQ(four.back().id, "4");
}
