#include <gtest/gtest.h>

#include "social/SocialTestSupport.h"
#include "social/dropbox/Dropbox.h"
#include "social/util/DateText.h"
#include "support/LoopbackHttpServer.h"

using nlohmann::json;
using social::core::SocialClientState;
using social::dropbox::Dropbox;
using social::dropbox::api::DropboxAPI;
using test_support::LoopbackHttpServer;
using test_support::RecordedRequest;
using test_support::ScriptedResponse;

namespace {

json photo(const std::string& id, const std::string& name, int w, int h, bool withTaken = true) {
    json metadata = {{".tag", "photo"}, {"dimensions", {{"width", w}, {"height", h}}}};
    if (withTaken) metadata["time_taken"] = "2017-06-01T08:30:00Z";
    return {{".tag", "file"}, {"id", id}, {"name", name}, {"client_modified", "2016-02-03"},
            {"media_info", {{".tag", "metadata"}, {"metadata", metadata}}}};
}

std::string percentDecoded(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// The JSON argument of a content address.
json argOf(const std::string& url) {
    auto at = url.find("&arg=");
    return json::parse(percentDecoded(url.substr(at + 5)));
}

}  // namespace

TEST(DropboxAPI, DatesAreUtcAndRepliesFailOnTheirErrors) {
    social_tests::PinnedZone zone("Asia/Tokyo");
    EXPECT_EQ(DropboxAPI::parseDate("2017-06-01T08:30:15Z").time(), social::util::utcMilliseconds(2017, 6, 1, 8, 30, 15));
    EXPECT_EQ(DropboxAPI::parseDate("2017-06-01").time(), social::util::utcMilliseconds(2017, 6, 1, 0, 0, 0));
    EXPECT_EQ(DropboxAPI::parseDate("2017-06-01T08:30Z").time(), social::util::utcMilliseconds(2017, 6, 1, 0, 0, 0));
    EXPECT_EQ(DropboxAPI::parseDate("2017/06/01").time(), 0.0);
    EXPECT_EQ(DropboxAPI::validateRespone(json::parse(R"({"error_summary": "expired_access_token/", "error": {"x": 1}})")),
              "Error: expired_access_token/");
    EXPECT_EQ(DropboxAPI::validateRespone(json::parse(R"({"error": "bad"})")), "Error: bad");
    EXPECT_EQ(DropboxAPI::validateRespone(json::parse(R"({"entries": []})")), std::nullopt);
}

TEST(Dropbox, ListsEveryPhotoWithThumbnailAddresses) {
    LoopbackHttpServer server;
    server.on("/2/users/get_current_account", ScriptedResponse::json(
                                                  R"({"account_id": "dbid:1", "email": "sam@demo.invalid", "name": {"display_name": "Sam Fields"}})"));
    server.on("/2/files/list_folder", ScriptedResponse::json(json{
        {"entries", {photo("id:a", "beach.jpg", 2000, 1500), photo("id:b", "tall.PNG", 1500, 2000, false),
                     {{".tag", "folder"}, {"id", "id:f"}, {"name", "Camera"}},
                     {{".tag", "file"}, {"id", "id:n"}, {"name", "notes.txt"}}}},
        {"has_more", true}, {"cursor", "c1"}}.dump()));
    server.on("/2/files/list_folder/continue", [&](const RecordedRequest& r) {
        json body = json::parse(r.body);
        json video = photo("id:v", "clip.mov", 640, 480);
        video["media_info"]["metadata"][".tag"] = "video";
        json pending = photo("id:p", "new.jpg", 640, 480);
        pending["media_info"]["pending"] = true;
        json reply = {{"entries", {photo("id:c", "mid.png.jpg", 1024, 768), photo("id:d", "png", 100, 100), video, pending}},
                      {"has_more", body["cursor"] == "c1"}, {"cursor", ""}};
        return ScriptedResponse::json(reply.dump());
    });
    Dropbox dropbox({server.url(""), server.url(""), "https://www.dropbox.invalid", "dropbox.invalid"});
    social_tests::ScriptedLoginView view;
    dropbox.configure("db-app", "https://shop.invalid/social/dropbox");
    dropbox.setWebView(&view);
    dropbox.reviveSession("tok/en");
    ASSERT_TRUE(social_tests::turnUntil([&] { return dropbox.state() != SocialClientState::STATE_AUTHENTICATING; }));
    ASSERT_EQ(dropbox.state(), SocialClientState::STATE_AUTHENTICATED);
    EXPECT_EQ(dropbox.user()->username, "sam@demo.invalid");
    EXPECT_EQ(dropbox.user()->displayName, "Sam Fields");
    auto userCall = server.requests()[0];
    EXPECT_EQ(userCall.method, "POST");
    EXPECT_EQ(userCall.body, "null");
    EXPECT_EQ(userCall.queryValue("authorization").value_or(""), "Bearer tok/en");

    auto photos = dropbox.getImages();
    ASSERT_TRUE(social_tests::turnUntil([&] { return photos->images.has_value() && !photos->loading(); }));
    ASSERT_FALSE(photos->error());
    auto listing = server.requests()[1];
    EXPECT_EQ(json::parse(listing.body), (json{{"path", ""}, {"recursive", true}, {"include_media_info", true}}));

    struct Expect {
        std::string id;
        std::vector<std::pair<int, int>> thumbs;
        std::string format;
    } expected[] = {
        {"id:a", {{128, 96}, {640, 480}, {1024, 768}}, "jpeg"},
        {"id:b", {{96, 128}, {360, 480}, {576, 768}}, "png"},
        {"id:c", {{128, 96}, {640, 480}}, "jpeg"},
        {"id:d", {}, "jpeg"},
    };
    ASSERT_EQ(photos->images->size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const auto& image = (*photos->images)[i];
        EXPECT_EQ(image.id, expected[i].id);
        EXPECT_EQ(argOf(image.source), (json{{"path", expected[i].id}}));
        EXPECT_EQ(image.source.rfind(server.url("/2/files/download?authorization=Bearer%20tok%2Fen&arg="), 0), 0u) << image.source;
        ASSERT_EQ(image.thumbnails.size(), expected[i].thumbs.size()) << image.id;
        const char* sizes[] = {"w128h128", "w640h480", "w1024h768"};
        for (size_t t = 0; t < image.thumbnails.size(); ++t) {
            EXPECT_EQ(image.thumbnails[t].width, expected[i].thumbs[t].first) << image.id;
            EXPECT_EQ(image.thumbnails[t].height, expected[i].thumbs[t].second) << image.id;
            EXPECT_EQ(argOf(image.thumbnails[t].source),
                      (json{{"path", expected[i].id}, {"format", expected[i].format}, {"size", sizes[t]}}));
        }
    }
    EXPECT_EQ((*photos->images)[0].dateTaken->time(), social::util::utcMilliseconds(2017, 6, 1, 8, 30, 0));
    EXPECT_EQ((*photos->images)[1].dateTaken->time(), social::util::utcMilliseconds(2016, 2, 3, 0, 0, 0));
    // "has_more" with an empty cursor ends the listing after the second page.
    EXPECT_EQ(server.requestCount(), 3u);
}
