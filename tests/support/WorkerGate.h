#pragma once

#include <future>

#include "platform/core/BackgroundWork.h"
#include "platform/core/WorkerThread.h"

namespace test_support {

// Holds the background thread until opened, so that the jobs handed to it
// meanwhile queue up behind it in a known state; waiting is on conditions only.
class WorkerGate {
public:
    WorkerGate() {
        platform::backgroundWorker().push([opened = opened_.get_future().share()] { opened.wait(); });
    }
    ~WorkerGate() { open(); }
    WorkerGate(const WorkerGate&) = delete;
    WorkerGate& operator=(const WorkerGate&) = delete;
    void open() {
        if (!isOpen_) opened_.set_value();
        isOpen_ = true;
    }

private:
    std::promise<void> opened_;
    bool isOpen_ = false;
};

}  // namespace test_support
