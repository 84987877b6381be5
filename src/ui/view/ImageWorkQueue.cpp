#include "ui/view/ImageWorkQueue.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/core/FrameLoop.h"

namespace ui::view {

namespace {

std::atomic<bool> inlineMode{false};
std::atomic<size_t> pendingJobs{0};

class Worker {
public:
    Worker() : loop_(platform::FrameLoop::main()) { thread_ = std::thread([this] { work(); }); }
    ~Worker() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
            jobs_.clear();
        }
        cv_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void add(ImageWorkQueue::Job job) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        cv_.notify_one();
    }

private:
    void work() {
        for (;;) {
            ImageWorkQueue::Job job;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                cv_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
                if (stop_) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            std::function<void()> done;
            try {
                done = job();
            } catch (...) {
                done = nullptr;
            }
            loop_.post([done = std::move(done)] {
                --pendingJobs;
                if (done) done();
            });
        }
    }

    platform::FrameLoop& loop_;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<ImageWorkQueue::Job> jobs_;
    bool stop_ = false;
    std::thread thread_;
};

Worker& worker() {
    static Worker w;
    return w;
}

}  // namespace

void ImageWorkQueue::run(Job job) {
    ++pendingJobs;
    if (inlineMode) {
        platform::FrameLoop::main().post([job = std::move(job)] {
            std::function<void()> done;
            try {
                done = job();
            } catch (...) {
                done = nullptr;
            }
            --pendingJobs;
            if (done) done();
        });
        return;
    }
    worker().add(std::move(job));
}

void ImageWorkQueue::setInline(bool value) { inlineMode = value; }

bool ImageWorkQueue::isInline() { return inlineMode; }

size_t ImageWorkQueue::pending() { return pendingJobs; }

}  // namespace ui::view
