#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

// One background thread running jobs in the order pushed; the thread starts
// with the first job. Jobs never call application code directly: they hand
// their results to the frame loop (FrameLoop::post). stop() drops the waiting
// jobs, asks the running one to end (cancelled() turns true) and joins the
// thread; jobs pushed after it are dropped.
class WorkerThread {
public:
    WorkerThread() = default;
    ~WorkerThread() { stop(); }
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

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
