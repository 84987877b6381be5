/*
 * Carries picture jobs to the worker, or to the loop in inline mode, and counts them. The count
 * rises on the calling thread before the hand-over and falls on the loop thread just before a
 * job's callable runs, so that callable no longer finds its own job pending.
 */
#include "ui/view/ImageWorkQueue.h"

#include <atomic>

#include "platform/core/FrameLoop.h"
#include "platform/core/WorkerThread.h"
#include "platform/display/Loader.h"

namespace ui::view {

namespace {

std::atomic<bool> inlineMode{false};
std::atomic<size_t> pendingJobs{0};

struct Worker {
    Worker() { platform::FrameLoop::main(); }  // made first, so it outlives the worker
    platform::WorkerThread thread;
};

Worker& worker() {
    static Worker w;
    return w;
}

// A job that throws yields an empty callable: it still leaves the count, but nothing is called
// back.
std::function<void()> runJob(const ImageWorkQueue::Job& job) {
    try {
        return job();
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

void ImageWorkQueue::run(Job job) {
    ++pendingJobs;
    if (inlineMode) {
        platform::FrameLoop::main().post([job = std::move(job)] {
            std::function<void()> done = runJob(job);
            --pendingJobs;
            if (done) done();
        });
        return;
    }
    worker().thread.push([job = std::move(job)] {
        std::function<void()> done = runJob(job);
        platform::FrameLoop::main().post([done = std::move(done)] {
            --pendingJobs;
            if (done) done();
        });
    });
}

void ImageWorkQueue::setInline(bool value) {
    inlineMode = value;
    // The runtime's picture loader follows, so loads are deterministic too.
    platform::Loader::setDecodeOnWorker(!value);
}

bool ImageWorkQueue::isInline() { return inlineMode; }

size_t ImageWorkQueue::pending() { return pendingJobs; }

}  // namespace ui::view
