#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

// One background thread running jobs in order, the way a phone's native side
// works beside the application thread. Jobs report back only through
// NativeContextBase::postStatus. stop() cancels the waiting jobs, asks the
// running one to end (cancelled() turns true) and joins the thread.
class WorkerQueue {
public:
    WorkerQueue() = default;
    ~WorkerQueue() { stop(); }
    WorkerQueue(const WorkerQueue&) = delete;
    WorkerQueue& operator=(const WorkerQueue&) = delete;

    void push(std::function<void()> job) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return;
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
        jobs_.push_back(std::move(job));
        cv_.notify_one();
    }

    // True once stop() was called: long jobs check it and end early.
    bool cancelled() const { return cancelled_.load(); }

    void stop() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
            cancelled_ = true;
            jobs_.clear();
        }
        cv_.notify_all();
        if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
    }

private:
    void run() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                cv_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                if (stopping_) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job();
        }
    }

    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> jobs_;
    std::thread thread_;
    bool stopping_ = false;
    std::atomic<bool> cancelled_{false};
};

}  // namespace platform
