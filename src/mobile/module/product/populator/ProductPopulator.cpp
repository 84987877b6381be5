/*
 * Fills one product at a time through a chain of reads, each started by the answer to the one
 * before it. The last step flags and announces the product, then starts the next in the queue.
 * queue_ stays engaged, even when empty, until startNext finds nothing left or the work is
 * cancelled. A cancel cannot stop a read that is already out, so it leaves cancelPending_ for the
 * next answer to act on.
 */
#include "mobile/module/product/populator/ProductPopulator.h"

#include <algorithm>
#include <stdexcept>

#include "common/util/logging/Log.h"
#include "mobile/model/domain/DesignViewModel.h"
#include "mobile/model/domain/DomainPrintableObject.h"
#include "mobile/service/local/LocalPersistence.h"
#include "mobile/util/MaincatUtil.h"
#include "platform/framework/Injector.h"

namespace mobile::module::product {

using common::util::logging::Log;
using model::domain::DesignHolder;
using model::domain::DesignViewModel;
using model::domain::DomainPrintableObject;
using model::domain::IAdditionalObj;

namespace {
constexpr const char* kProductPopulatorTag = "ProductPopulator";
constexpr const char* PRINTS = "D";
}  // namespace

namespace {

class LocalProductReads : public ProductReads {
public:
    explicit LocalProductReads(std::shared_ptr<service::local::LocalPersistence> db) : db_(std::move(db)) {}
    void printableObj(const model::domain::Product& product, std::function<void(Records)> answer) override {
        // Without a database the answer comes inside the call, so a whole population can run
        // through to its announcement before populate returns.
        if (!db_) return answer({});
        // A result without a value is passed on as an empty list, so the populator has just one
        // form of "nothing found" to handle.
        db_->retrievePrintableObj(product, [answer](std::optional<Records> r) { answer(r.value_or(Records())); });
    }
    void additionalObjs(const model::domain::Product& product, std::function<void(Records)> answer) override {
        if (!db_) return answer({});
        db_->retrieveAdditionalObjs(product, [answer](std::optional<Records> r) { answer(r.value_or(Records())); });
    }
    void designViewModels(const model::domain::Product& product, std::function<void(Records)> answer) override {
        if (!db_) return answer({});
        db_->retrieveDesignViewModels(product, std::move(answer));
    }
    void designHolders(const DesignViewModel& view, std::function<void(Records)> answer) override {
        if (!db_) return answer({});
        db_->retrieveDesignHolders(view, std::move(answer));
    }

private:
    std::shared_ptr<service::local::LocalPersistence> db_;
};

}  // namespace

std::shared_ptr<ProductReads> ProductReads::of(std::shared_ptr<service::local::LocalPersistence> localPersistence) {
    return std::make_shared<LocalProductReads>(std::move(localPersistence));
}

ProductPopulator::ProductPopulator(std::shared_ptr<ProductReads> reads) : reads_(std::move(reads)) {}

// The database is looked up with tryGet because it is optional; without it products are still
// flagged and announced, with nothing added to them.
ProductPopulator::ProductPopulator(platform::Injector& injector)
    : ProductPopulator(ProductReads::of(injector.tryGet<service::local::LocalPersistence>())) {}

void ProductPopulator::populate(const ProductPtr& product) {
    // A null product is refused with the same error as one whose key is zero or negative.
    if (!product || product->primaryKey() <= 0) throw std::invalid_argument(ERROR_NOT_PERSISTED);
    // This path bypasses the queue, so such a product is announced ahead of those still waiting.
    if (product->isPopulated() || product->maincatCode == PRINTS) {
        product->flagPopulated();
        productPopulated_.emit(product);
        return;
    }
    // No queue means idle or just cancelled. If the first product asked for after a cancel is the
    // one still being read, withdrawing the cancel lets its chain carry on, and it needs no place
    // in the queue.
    if (!queue_) {
        queue_.emplace();
        if (product == inProgress_) {
            cancelPending_ = false;
            return;
        }
    } else if (product == inProgress_ || std::find(queue_->begin(), queue_->end(), product) != queue_->end()) {
        // Already being read or waiting: the one announcement to come serves this caller too.
        return;
    }
    queue_->push_back(product);
    // After a cancel the old product stays in inProgress_ until its read answers, so a new one
    // only waits here. For example, cancel during A, then ask for B: the queue is [B], and A's
    // answer drops A and starts B.
    if (!inProgress_) startNext();
}

void ProductPopulator::cancel(const ProductPtr& product) {
    if (queue_) queue_->erase(std::remove(queue_->begin(), queue_->end(), product), queue_->end());
}

void ProductPopulator::cancelPopulationOfProducts() {
    queue_.reset();
    // Set only when a read is out; otherwise the flag would linger and drop the first answer of
    // the next product.
    if (inProgress_) cancelPending_ = true;
}

// The handlers capture a bare this, so every answer is wrapped here before it goes to the reads.
std::function<void(ProductReads::Records)> ProductPopulator::alive(std::function<void(ProductReads::Records)> answer) {
    return platform::whileAlive<ProductReads::Records>(lifetime_.tracker(), std::move(answer));
}

void ProductPopulator::startNext() {
    if (!queue_ || queue_->empty()) {
        queue_.reset();
        return;
    }
    // inProgress_ is set before the read starts, because the answer may come inside the call and
    // its handler uses it.
    inProgress_ = queue_->front();
    queue_->pop_front();
    readPrintableObj();
}

// Each handler calls this before touching the product. When it returns true, inProgress_ may
// already be another product or null, so the handler must return at once.
bool ProductPopulator::abandonedOnAnswer() {
    if (!cancelPending_) return false;
    cancelPending_ = false;
    inProgress_.reset();
    startNext();
    return true;
}

void ProductPopulator::readPrintableObj() {
    reads_->printableObj(
        *inProgress_, alive([this](ProductReads::Records records) {
                              if (abandonedOnAnswer()) return;
                              if (!records.empty())
                                  inProgress_->setObj(std::dynamic_pointer_cast<DomainPrintableObject>(records.front()));
                              readAdditionalObjs();
                          }));
}

void ProductPopulator::readAdditionalObjs() {
    reads_->additionalObjs(
        *inProgress_, alive([this](ProductReads::Records records) {
                              if (abandonedOnAnswer()) return;
                              if (!records.empty()) {
                                  std::vector<model::domain::IAdditionalObjPtr> objs;
                                  for (const auto& record : records)
                                      if (auto obj = std::dynamic_pointer_cast<IAdditionalObj>(record)) objs.push_back(obj);
                                  // Records of other types are skipped, and if none remain the
                                  // product's present list is left as it is.
                                  if (!objs.empty()) inProgress_->setAdditionalObjs(std::move(objs));
                              }
                              if (util::MaincatUtil::isViewBased(inProgress_->maincatCode)) readViews();
                              else finish();
                          }));
}

void ProductPopulator::readViews() {
    reads_->designViewModels(
        *inProgress_,
        alive([this](ProductReads::Records records) {
            if (abandonedOnAnswer()) return;
            Log::v("got design view models, found: " + std::to_string(records.size()), kProductPopulatorTag);
            if (records.empty()) return finish();
            for (const auto& record : records)
                if (auto view = std::dynamic_pointer_cast<DesignViewModel>(record)) inProgress_->getViews().push_back(view);
            readHolders(0);
        }));
}

// Handles one view per call and goes on to the next from the answer. With two views the index runs
// 0, 1, 2, and at 2 the product is finished.
void ProductPopulator::readHolders(size_t viewIndex) {
    auto& views = inProgress_->getViews();
    if (viewIndex >= views.size()) return finish();
    auto view = views[viewIndex];
    reads_->designHolders(
        *view, alive([this, view, viewIndex](ProductReads::Records records) {
                       if (abandonedOnAnswer()) return;
                       Log::v("got holders, found: " + std::to_string(records.size()), kProductPopulatorTag);
                       for (const auto& record : records)
                           if (auto holder = std::dynamic_pointer_cast<DesignHolder>(record)) view->getHolders().push_back(holder);
                       readHolders(viewIndex + 1);
                   }));
}

void ProductPopulator::finish() {
    // The product is moved out before the signal, so a listener may call populate from inside it
    // and find the populator free.
    ProductPtr done = std::move(inProgress_);
    inProgress_.reset();
    done->flagPopulated();
    productPopulated_.emit(done);
    // A listener may have started another product by now; starting one more would overwrite
    // inProgress_ while its read is out.
    if (!inProgress_) startNext();
}

}  // namespace mobile::module::product
