/*
 * Lets collector tests run against a media provider that notes each request as text and leaves its
 * download open. The fixture layers a storage on a temporary folder, a resolver on that storage
 * and a disk cache on the resolver's locations, and turns the main frame loop until the cache
 * reports ready. A test passes master and cache to a collector and told to its collectFiles(),
 * reads the recorded lines, and then ends the open download with finish(). Results that arrive in
 * a later loop turn are awaited with turnUntil().
 */
#pragma once

// The mobile collectors over a media provider whose downloads the test ends,
// an asset file layout in a temporary storage folder and an initialised disk
// cache.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "mobile/model/domain/AlbumImage.h"
#include "mobile/model/domain/IDomainObjectWithImageInfo.h"
#include "mobile/service/local/StorageInFolder.h"
#include "mobile/ui/DownloadEvents.h"
#include "mobile/service/media/ImageMasterStub.h"
#include "mobile/util/AssetResolver.h"
#include "mobile/util/FileCacheUtil.h"
#include "platform/core/FrameLoop.h"
#include "platform/display/ImageCodec.h"
#include "platform/display/Loader.h"
#include "project_designer/utils/loading/FileCollector.h"
#include "support/ScopedTempFolder.h"

namespace collectors_test {

using mobile::ui::AlbumImageDownloadNotifier;
using mobile::ui::AlbumImageEvent;
using mobile::ui::FileDownloadEvent;
using mobile::ui::FileDownloadNotifier;
using project_designer::utils::loading::CollectableFile;
using project_designer::utils::loading::CollectableFileList;
using project_designer::utils::loading::CollectableFileListPtr;

using Storage = local_test::StorageInFolder;

// Records every request as a line; the test ends a download with finish().
class ScriptedMaster : public mobile::service::media::test::ImageMasterStub {
public:
    std::shared_ptr<FileDownloadNotifier> downloadStockMedia(const mobile::model::domain::IDomainObjectWithImageInfo& item,
                                                             bool) override {
        // Recorded before the helper looks at refuse, so a refused request leaves a line too.
        calls.push_back("stock " + std::to_string(item.getImageRemoteId()));
        return fileNotifier("stock", "");
    }
    std::shared_ptr<FileDownloadNotifier> downloadRemoteAsset(const std::string& url, const std::filesystem::path& file,
                                                              bool, bool) override {
        calls.push_back("asset " + url);
        return fileNotifier(url, file);
    }
    std::shared_ptr<AlbumImageDownloadNotifier> downloadAlbumImageSize(
        const std::shared_ptr<mobile::model::domain::AlbumImage>& image, const std::string& size) override {
        calls.push_back("size " + std::to_string(image->id) + " " + size);
        return albumNotifier(image);
    }
    // The line tells the two album requests apart: this one gives "box 5 250x250 tacticClosest",
    // while a named size gives "size 5 small".
    std::shared_ptr<AlbumImageDownloadNotifier> downloadAlbumImage(
        const std::shared_ptr<mobile::model::domain::AlbumImage>& image, int w, int h, const std::string& tactic) override {
        calls.push_back("box " + std::to_string(image->id) + " " + std::to_string(w) + "x" + std::to_string(h) + " " + tactic);
        return albumNotifier(image);
    }
    // Cancelling leaves the notifier in pending, so a test can still call finish() afterwards and
    // play a result that comes too late. A null notifier leaves no line.
    void cancelQueued(const std::shared_ptr<FileDownloadNotifier>& notifier) override {
        if (notifier) calls.push_back("cancel");
    }
    void cancelQueued(const std::shared_ptr<AlbumImageDownloadNotifier>& notifier) override {
        if (notifier) calls.push_back("cancel");
    }
    // Ends the last download with the file as its local copy (none: failure).
    void finish(const std::optional<std::string>& localFile) {
        // At least one download must be open, as back() on an empty vector is undefined. The
        // notifier is taken off before the dispatch because a listener may request the next file
        // from inside it, and that new notifier must then be the last one.
        auto n = pending.back();
        pending.pop_back();
        const bool ok = localFile.has_value();
        // The list holds the common base type, so the cast decides which event type the listeners
        // get. A failure is dispatched with an empty local path.
        if (auto album = std::dynamic_pointer_cast<AlbumImageDownloadNotifier>(n))
            album->dispatch<AlbumImageEvent>(ok ? AlbumImageEvent::ALBUM_IMAGE_MEDIA_DOWNLOADED
                                                : AlbumImageEvent::ALBUM_IMAGE_MEDIA_DOWNLOAD_FAILED,
                                             "remote", localFile.value_or(""), album->image);
        else
            n->dispatch<FileDownloadEvent>(ok ? FileDownloadEvent::FILE_DOWNLOADED : FileDownloadEvent::FILE_DOWNLOAD_FAILED,
                                           "remote", localFile.value_or(""));
    }
    // While true, the helpers return null and add nothing to pending, so there is no download for
    // finish() to end.
    bool refuse = false;
    std::vector<std::string> calls;
    // Shared ownership keeps a notifier usable here even after the collector has let go of it.
    std::vector<std::shared_ptr<platform::EventDispatcher>> pending;

private:
    std::shared_ptr<FileDownloadNotifier> fileNotifier(const std::string& url, const std::filesystem::path& file) {
        if (refuse) return nullptr;
        auto n = std::make_shared<FileDownloadNotifier>(url, file, false);
        pending.push_back(n);
        return n;
    }
    std::shared_ptr<AlbumImageDownloadNotifier> albumNotifier(const std::shared_ptr<mobile::model::domain::AlbumImage>& image) {
        if (refuse) return nullptr;
        auto n = std::make_shared<AlbumImageDownloadNotifier>(image);
        pending.push_back(n);
        return n;
    }
};

// What the delegate was told.
struct Told : project_designer::utils::loading::FileCollectorDelegate {
    void fileCollectionComplete(const CollectableFileListPtr& files) override {
        ++times;
        completed = files;
    }
    void fileCollectionFailed(const std::string& message, const CollectableFileListPtr&) override {
        ++times;
        failure = message;
    }
    // Counts completions and failures together, so a test can prove that nothing was told, or how
    // many results came from several collectors sharing this delegate.
    int times = 0;
    CollectableFileListPtr completed;
    std::string failure;
};

class CollectorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This setting is static and would outlive the test, which is why TearDown() switches it
        // back on.
        platform::Loader::setDecodeOnWorker(false);
        storage->folder = tmp.path();
        resolver = std::make_shared<mobile::util::AssetResolver>(storage);
        cache = std::make_shared<mobile::util::FileCacheUtil>(mobile::util::FileCacheUtil::Locations::of(*resolver),
                                                              [](const std::string& key) { return key; });
        bool ready = false;
        cache->init([&] { ready = true; });
        // A fatal failure in SetUp() makes the test framework skip the test body, so no test runs
        // on a cache that is not ready.
        ASSERT_TRUE(turnUntil([&] { return ready; }));
    }
    void TearDown() override {
        cache->dispose();
        platform::Loader::setDecodeOnWorker(true);
    }
    // The condition is checked before each turn, so one that already holds returns true without
    // turning the loop. After 120 seconds the result is false instead of a hang, and callers have
    // to check it.
    bool turnUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            platform::FrameLoop::main().turn(false);
        }
        return true;
    }
    // A picture file of w x h pixels at the path (folders made).
    std::string pictureAt(const std::filesystem::path& path, int w = 8, int h = 6) {
        std::filesystem::create_directories(path.parent_path());
        platform::BitmapData pixels(w, h, false, 0xFF3366AA);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. The path is returned even if writing failed.
        EXPECT_TRUE(platform::ImageCodec::writePNG(pixels, path.string()));
        return path.string();
    }
    bool cached(const std::string& file) const {
        // The path is made canonical before the comparison, since the temporary folder may be
        // reached through a symbolic link and a plain string comparison would then miss the entry.
        for (const auto& f : cache->cache()->trackedFiles())
            if (f->nativePath == std::filesystem::weakly_canonical(file).string()) return true;
        return false;
    }
    static CollectableFileListPtr list(std::vector<std::shared_ptr<CollectableFile>> files) {
        return std::make_shared<CollectableFileList>(std::move(files));
    }

    // Declared first and so destroyed last, after the members that work with files in this folder.
    test_support::ScopedTempFolder tmp{"mobile-collectors"};
    std::shared_ptr<Storage> storage = std::make_shared<Storage>();
    std::shared_ptr<mobile::util::AssetResolver> resolver;
    std::shared_ptr<mobile::util::FileCacheUtil> cache;
    std::shared_ptr<ScriptedMaster> master = std::make_shared<ScriptedMaster>();
    std::shared_ptr<Told> told = std::make_shared<Told>();
};

}  // namespace collectors_test
