// 200 photo sizes of about 500 KB (the files of the demo albums' originals)
// from the demo backend through the media provider's album-image queue,
// three at a time, into its disk cache; against the floor of the same work:
// libcurl fetching the same addresses over the same HTTPS (same authority)
// into files with three parallel transfers on one multi handle. Both sides
// start from an empty folder each repetition and are timed in wall time
// (the transfers wait on the network and on the cache's writer thread),
// interleaved; the ratio provider / curl is reported as min and median, and
// the longest frame of the provider's runs against the 33.3 ms frame of
// 30 frames per second (the files are written off the loop).
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "MediaBench.h"
#include "PairedRuns.h"
#include "demo/BackendProcess.h"
#include "mobile/model/domain/AlbumImage.h"
#include "mobile/model/domain/AlbumImageSize.h"
#include "mobile/service/local/StorageInFolder.h"
#include "mobile/service/media/ImageMasterImpl.h"
#include "mobile/service/remote/ConnectionMonitor.h"
#include "mobile/ui/DownloadEvents.h"
#include "mobile/util/AssetResolver.h"
#include "platform/core/FrameLoop.h"
#include "platform/net/HttpClient.h"
#include "support/ScopedTempFolder.h"

namespace {

namespace fs = std::filesystem;
namespace d = mobile::model::domain;
using bench_media::Clock;
using bench_media::Monitor;
using bench_media::nsSince;
using Storage = local_test::StorageInFolder;

constexpr int kPhotos = 200;
constexpr int kParallel = 3;
constexpr long long kFirstPhoto = 60001;  // the demo backend's album photo set

std::vector<std::string> photoAddresses(const demo_tests::BackendProcess& backend) {
    std::vector<std::string> urls;
    for (int n = 0; n < kPhotos; ++n)
        urls.push_back(backend.url("/quenlowPHP/album_photos/" + std::to_string(kFirstPhoto + n) + "/original.jpg"));
    return urls;
}

// ---- the media provider ----------------------------------------------------

struct ProviderRun {
    double ns = 0;
    double longestFrameMs = 0;
    uint64_t bytes = 0;
};

ProviderRun providerRun(const std::vector<std::string>& urls, const fs::path& authority) {
    test_support::ScopedTempFolder folder{"brisola-bench-media"};
    auto storage = std::make_shared<Storage>();
    storage->folder = folder.path();
    platform::HttpClient http;
    http.setCaFile(authority);
    auto master = std::make_shared<mobile::service::media::ImageMasterImpl>(
        mobile::service::media::ImageMasterImpl::Collaborators{
            .resolver = std::make_shared<mobile::util::AssetResolver>(storage),
            .monitor = std::make_shared<Monitor>(),
            .imageAssistant = [] { return std::shared_ptr<mobile::ane::ImageAssistant>(); },
            .http = &http});
    std::vector<std::shared_ptr<d::AlbumImage>> photos;
    for (size_t i = 0; i < urls.size(); ++i) {
        auto photo = std::make_shared<d::AlbumImage>(static_cast<int32_t>(kFirstPhoto + i));
        photo->mediaSource = d::AlbumImage::SOURCE_ONLINE;
        photo->width = 1600;
        photo->height = 1200;
        // The originals' files, offered as the photo's large size: the
        // album-image queue never fetches a size named "original".
        photo->setSizes({std::make_shared<d::AlbumImageSize>(urls[i], 1600, 1200, true, "large")});
        photos.push_back(photo);
    }
    int done = 0, failed = 0;
    std::string error;
    std::vector<std::string> files;
    std::vector<platform::Subscription> subs;
    ProviderRun run;
    const auto start = Clock::now();
    for (const auto& photo : photos) {
        auto notifier = master->downloadAlbumImage(photo, 1600, 1200, "tacticClosest");
        using mobile::ui::AlbumImageEvent;
        subs.push_back(notifier->subscribe(AlbumImageEvent::ALBUM_IMAGE_MEDIA_DOWNLOADED, [&](platform::Event& e) {
            files.push_back(static_cast<AlbumImageEvent&>(e).localUrl);
            ++done;
        }));
        subs.push_back(notifier->subscribe(AlbumImageEvent::ALBUM_IMAGE_MEDIA_DOWNLOAD_FAILED, [&](platform::Event& e) {
            error = static_cast<AlbumImageEvent&>(e).error.value_or("");
            ++failed;
            ++done;
        }));
    }
    while (done < kPhotos) {
        const auto frameStart = Clock::now();
        http.waitAndPoll(1);
        platform::FrameLoop::main().runFrame();
        run.longestFrameMs = std::max(run.longestFrameMs, nsSince(frameStart) / 1e6);
    }
    run.ns = nsSince(start);
    if (failed) throw std::runtime_error(std::to_string(failed) + " downloads failed: " + error);
    for (const auto& file : files) run.bytes += fs::file_size(file);
    return run;
}

// ---- the floor: curl, three transfers at once --------------------------------

double curlRun(const std::vector<std::string>& urls, const fs::path& authority) {
    test_support::ScopedTempFolder folder{"brisola-bench-curl"};
    CURLM* multi = curl_multi_init();
    struct Transfer {
        CURL* easy = nullptr;
        FILE* file = nullptr;
    };
    std::vector<Transfer> transfers(urls.size());
    size_t next = 0;
    int running = 0;
    auto startOne = [&] {
        Transfer& t = transfers[next];
        t.easy = curl_easy_init();
        t.file = std::fopen((folder.path() / (std::to_string(next) + ".jpg")).c_str(), "wb");
        curl_easy_setopt(t.easy, CURLOPT_URL, urls[next].c_str());
        curl_easy_setopt(t.easy, CURLOPT_CAINFO, authority.c_str());
        curl_easy_setopt(t.easy, CURLOPT_WRITEDATA, t.file);  // the default writer: fwrite
        curl_easy_setopt(t.easy, CURLOPT_PRIVATE, &t);
        curl_multi_add_handle(multi, t.easy);
        ++next;
        ++running;
    };
    const auto start = Clock::now();
    while (next < urls.size() && running < kParallel) startOne();
    while (running > 0) {
        int still = 0;
        curl_multi_perform(multi, &still);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            long status = 0;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &status);
            if (msg->data.result != CURLE_OK || status != 200) throw std::runtime_error("a curl download failed");
            curl_multi_remove_handle(multi, t->easy);
            curl_easy_cleanup(t->easy);
            std::fclose(t->file);
            --running;
            if (next < urls.size()) startOne();
        }
        if (running > 0) curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    const double ns = nsSince(start);
    curl_multi_cleanup(multi);
    return ns;
}

void BM_MediaDownloadQueue(benchmark::State& state) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    demo_tests::BackendProcess backend({"--album-photos", std::to_string(kPhotos)});
    const auto urls = photoAddresses(backend);
    const fs::path authority = backend.authorityFile();
    for (auto _ : state) {
        std::vector<double> frames;
        uint64_t bytes = 0;
        auto result = bench::runPaired([&] { return curlRun(urls, authority); },
                                       [&] {
                                           auto run = providerRun(urls, authority);
                                           frames.push_back(run.longestFrameMs);
                                           bytes = run.bytes;
                                           return run.ns;
                                       },
                                       7);
        bench::report(state, result, "200 photo sizes: media provider / curl, 3 at a time (wall time)", "<= 1.5");
        bench_stats::report(state, "longest_frame_ms", frames);
        state.counters["photo_kb"] = static_cast<double>(bytes) / kPhotos / 1024;
        std::printf("  longest frame of the provider's runs: min %.1f ms, median %.1f ms, max %.1f ms "
                    "(a frame at 30 fps: 33.3 ms); %.0f KB a photo\n",
                    bench_stats::minimum(frames), bench_stats::median(frames),
                    *std::max_element(frames.begin(), frames.end()), static_cast<double>(bytes) / kPhotos / 1024);
        std::fflush(stdout);
    }
}
BENCHMARK(BM_MediaDownloadQueue)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
