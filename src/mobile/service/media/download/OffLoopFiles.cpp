#include "mobile/service/media/download/OffLoopFiles.h"

#include <cstdlib>
#include <future>

#include "platform/core/FrameLoop.h"
#include "platform/core/WorkerThread.h"
#include "platform/io/FileIO.h"

namespace mobile::service::media {

namespace {

void finishAtExit() { finishOffLoopWrites(); }

// Never destroyed: writes handed in at exit may still be running. The
// process's exit waits for them (registered once the frame loop, which
// hears of them, exists, so the wait comes before the loop is taken apart).
platform::WorkerThread& writer() {
    static auto* thread = [] {
        auto* made = new platform::WorkerThread();
        std::atexit(finishAtExit);
        return made;
    }();
    return *thread;
}

}  // namespace

void writeOffLoop(const std::filesystem::path& file, std::string bytes, std::weak_ptr<void> receiver,
                  std::function<void(bool)> done, bool cache) {
    auto* loop = &platform::FrameLoop::main();
    writer().push([loop, file, bytes = std::move(bytes), receiver = std::move(receiver), done = std::move(done),
                   cache] {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        const bool written = cache ? platform::writeCacheFile(file, bytes) : platform::writeFileAtomically(file, bytes);
        loop->post(receiver, [done, written] { done(written); });
    });
}

void finishOffLoopWrites() {
    std::promise<void> finished;
    auto done = finished.get_future();
    writer().push([&finished] { finished.set_value(); });
    done.wait();
}

}  // namespace mobile::service::media
