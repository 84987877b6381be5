#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "util/concurrency/AsyncTaskExecutor.h"

namespace util::concurrency {

// Lets go of a long list of shared objects a slice at a time on the
// AsyncTaskExecutor, so that freeing them never holds a frame: a replaced
// category's 100,000 price breaks took 12 ms to free at once, in the frame
// that also handed the new ones over.
//
// Only what the caller's hold owns goes this way: a list someone else still
// holds is just let go of (it lives on with them), and so is a short one.
// The elements are released from the back, `kSlice` an iteration, each
// object on the loop's thread as any other. The list must have been made
// mutable (a const view of it may be passed, as the stock model's lists are).
template <class T>
void releaseGradually(std::shared_ptr<const std::vector<std::shared_ptr<T>>> list) {
    constexpr std::size_t kShort = 2000;
    constexpr std::size_t kSlice = 256;
    if (!list || list.use_count() > 1 || list->size() <= kShort) return;

    class Release : public IAsyncTask {
    public:
        explicit Release(std::shared_ptr<const std::vector<std::shared_ptr<T>>> list) : list_(std::move(list)) {}
        bool runIteration() override {
            // Ours alone (checked above): made mutable, viewed as const.
            auto& items = const_cast<std::vector<std::shared_ptr<T>>&>(*list_);
            for (std::size_t i = 0; i < kSlice && !items.empty(); ++i) items.pop_back();
            return !items.empty();
        }
        void finish() override { list_.reset(); }

    private:
        std::shared_ptr<const std::vector<std::shared_ptr<T>>> list_;
    };
    AsyncTaskExecutor::schedule(std::make_shared<Release>(std::move(list)));
}

}  // namespace util::concurrency
