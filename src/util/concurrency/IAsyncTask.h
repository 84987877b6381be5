#pragma once

#include <memory>

namespace util::concurrency {

// A job cut into slices for the AsyncTaskExecutor.
class IAsyncTask {
public:
    virtual ~IAsyncTask() = default;
    // Does one slice of work; true while work is left.
    virtual bool runIteration() = 0;
    // Called once, right after the iteration that returned false.
    virtual void finish() = 0;
};

using IAsyncTaskPtr = std::shared_ptr<IAsyncTask>;

}  // namespace util::concurrency
