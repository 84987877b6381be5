#pragma once

#include <functional>

#include "util/concurrency/IAsyncTask.h"

namespace util::concurrency {

// An IAsyncTask made from callbacks. A task cancelled before or during an
// iteration ends at that turn and calls the cancelled callback instead of the
// finish callback.
class AsyncTask : public IAsyncTask {
public:
    // Throws std::invalid_argument("onRunIteration cannot be null") without an
    // iteration callback.
    explicit AsyncTask(std::function<bool()> onRunIteration, std::function<void()> onFinish = {},
                       std::function<void()> onCancelled = {});

    bool runIteration() override;
    void finish() override;

    void cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }

    // Runs every iteration and then finish(), all within the call.
    void runSync();

private:
    std::function<bool()> onRunIteration_;
    std::function<void()> onFinish_;
    std::function<void()> onCancelled_;
    bool cancelled_ = false;
};

}  // namespace util::concurrency
