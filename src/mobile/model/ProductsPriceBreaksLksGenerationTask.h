#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mobile/model/IStoreStock.h"
#include "mobile/model/transient/ProductPriceBreaksLks.h"
#include "util/concurrency/IAsyncTask.h"

namespace mobile::model {

// Joins one main category's products with their price breaks (and, except
// for "L", the paper types offered for each) into the priced catalogue, one
// product per iteration:
//   auto task = std::make_shared<ProductsPriceBreaksLksGenerationTask>("D", stock);
//   task->addCompletionCallback(cb);
//   AsyncTaskExecutor::schedule(task);   // or task->runSync()
// - Inputs are read from the store when a run starts: products ascending by
//   remote id, breaks ascending by product remote id (none counts as empty).
//   Products of another category code and products without a break are left
//   out; the result is ascending by product remote id.
// - finish() calls every callback once per completed run, in registration
//   order; a run that runSync completed while the executor still holds the
//   task ends there without calling anybody again.
// - reset() makes the next iteration start over from fresh inputs, keeping
//   the callbacks; cancel() is final: nobody is ever called afterwards.
class ProductsPriceBreaksLksGenerationTask : public ::util::concurrency::IAsyncTask {
public:
    using Catalogue = std::shared_ptr<const std::vector<transient::ProductPriceBreaksLksPtr>>;
    using Callback = std::shared_ptr<const std::function<void(const Catalogue&)>>;

    ProductsPriceBreaksLksGenerationTask(std::string maincatCode, IStoreStock& store)
        : maincatCode_(std::move(maincatCode)), store_(store) {}

    // Ignores a callback that is already registered.
    void addCompletionCallback(const Callback& onComplete);
    bool runIteration() override;
    void finish() override;
    void runSync();
    void reset();
    void cancel() { cancelled_ = true; }
    bool isCancelled() const { return cancelled_; }

private:
    bool start();
    bool step();
    std::optional<std::vector<transient::PaperTypePriceBreakLksPtr>> paperTypesFor(int32_t productId) const;

    std::string maincatCode_;
    IStoreStock& store_;
    std::shared_ptr<std::vector<transient::ProductPriceBreaksLksPtr>> result_;
    RecordList<domain::Product> products_;
    RecordList<domain::ProductPriceBreak> priceBreaks_;
    RecordList<domain::PaperType> paperTypes_;
    size_t productIndex_ = 0;
    size_t breakIndex_ = 0;
    bool done_ = false;
    bool delivered_ = false;
    bool cancelled_ = false;
    std::vector<Callback> callbacks_;
};

}  // namespace mobile::model
