#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "mobile/model/domain/AlbumImage.h"
#include "mobile/model/domain/AlbumImageSize.h"
#include "mobile/service/local/StorageInFolder.h"
#include "mobile/service/remote/BackendTestFixture.h"
#include "mobile/util/AssetResolver.h"
#include "platform/core/FrameLoop.h"
#include "platform/display/ImageCodec.h"
#include "platform/net/HttpClient.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScopedTempFolder.h"
#include "support/TurnUntil.h"

namespace media_test {

namespace d = mobile::model::domain;
using test_support::RecordedRequest;
using test_support::ScriptedResponse;

// The application folders of one test, under a temporary folder.
using Storage = local_test::StorageInFolder;

// A small JPEG picture.
inline const std::string& jpeg() {
    static const std::string bytes = [] {
        platform::BitmapData pixels(16, 12, false, 0xFF3366AA);
        auto encoded = platform::ImageCodec::encodeJPEG(pixels, 80);
        return std::string(encoded.begin(), encoded.end());
    }();
    return bytes;
}

inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// A picture server on 127.0.0.1 (plain http, so the monitor leaves the
// scheme alone), the asset layout over a temporary folder and a monitor
// that answers at once.
class MediaTest : public ::testing::Test {
protected:
    void SetUp() override {
        storage->folder = tmp.path();
        resolver = std::make_shared<mobile::util::AssetResolver>(storage);
        monitor->https = false;
        server.setFallback([](const RecordedRequest& r) {
            if (r.path.find("missing") != std::string::npos) return ScriptedResponse::text("gone", 404);
            // Photo sizes are pictures; other files name their address.
            const bool photo = r.path.rfind("/photo", 0) == 0 || r.path.rfind("/big", 0) == 0;
            auto answer = ScriptedResponse::text(photo ? jpeg() : "picture " + r.path);
            if (r.path.find("slow") != std::string::npos) answer.delayMs = 300;
            return answer;
        });
    }
    bool runUntil(const std::function<bool()>& done) {
        return test_support::turnUntil(platform::FrameLoop::main(), http, done, std::chrono::seconds(120));
    }
    // Turns the loop a few times (deferred outcomes, posted results).
    void settle() {
        for (int i = 0; i < 5; ++i) {
            http.waitAndPoll(1);
            platform::FrameLoop::main().turn(false);
        }
    }
    // An online photo with sizes of the given widths (height 3/4 of it),
    // named "small", "medium", "large" in that order, at "/photo/<id>/<width>".
    std::shared_ptr<d::AlbumImage> onlinePhoto(int remoteId, std::vector<int> widths = {160, 400, 600},
                                              const std::string& folder = "/photo") {
        auto image = std::make_shared<d::AlbumImage>(remoteId);
        image->mediaSource = d::AlbumImage::SOURCE_ONLINE;
        image->width = 4000;
        image->height = 3000;
        static const char* names[] = {"small", "medium", "large", "original"};
        d::AlbumImage::SizeList sizes;
        for (size_t i = 0; i < widths.size(); ++i)
            sizes.push_back(std::make_shared<d::AlbumImageSize>(
                server.url(folder + "/" + std::to_string(remoteId) + "/" + std::to_string(widths[i])), widths[i],
                widths[i] * 3 / 4, true, i < 4 ? std::optional<std::string>(names[i]) : std::nullopt));
        image->setSizes(sizes);
        return image;
    }
    std::vector<std::string> requestedPaths() const {
        std::vector<std::string> paths;
        for (const auto& r : server.requests()) paths.push_back(r.path);
        return paths;
    }

    test_support::ScopedTempFolder tmp{"media"};
    std::shared_ptr<Storage> storage = std::make_shared<Storage>();
    std::shared_ptr<mobile::util::AssetResolver> resolver;
    test_support::LoopbackHttpServer server;
    platform::HttpClient http;
    std::shared_ptr<mobile::service::remote::test::FakeMonitor> monitor =
        std::make_shared<mobile::service::remote::test::FakeMonitor>();
};

}  // namespace media_test
