#pragma once

#include <deque>
#include <functional>
#include <vector>
#include <memory>
#include <optional>

#include "mobile/controller/navDef/OrderingServices.h"
#include "mobile/controller/stock/sync/ReloadCollaborators.h"
#include "mobile/model/domain/Product.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Signal.h"

namespace platform {
class Injector;
}
namespace mobile::service::local {
class LocalPersistence;
}

namespace mobile::module::product {

// The four reads population makes, as the local database answers them
// (each exactly once, later or, for a family without such objects, at once).
class ProductReads {
public:
    using Records = std::vector<std::shared_ptr<platform::orm::Record>>;
    virtual ~ProductReads() = default;
    virtual void printableObj(const model::domain::Product& product, std::function<void(Records)> answer) = 0;
    virtual void additionalObjs(const model::domain::Product& product, std::function<void(Records)> answer) = 0;
    virtual void designViewModels(const model::domain::Product& product, std::function<void(Records)> answer) = 0;
    virtual void designHolders(const model::domain::DesignViewModel& view, std::function<void(Records)> answer) = 0;
    // The reads of the local database (none: every read finds nothing).
    static std::shared_ptr<ProductReads> of(std::shared_ptr<service::local::LocalPersistence> localPersistence);
};

// Completes catalogue products from the local database on demand: the
// printable object, the additional objects (covers, styles) and, for
// view-based products, the design views with their holders. One product at
// a time, first come first served, its reads strictly one after another;
// every completed product is flagged populated, then announced once on
// `productPopulated`, whoever asked for it.
class ProductPopulator : public ::mobile::controller::stock::sync::ProductPopulator,
                         public ::mobile::controller::navDef::ProductPopulator {
public:
    using ProductPtr = model::domain::ProductPtr;
    static constexpr const char* ERROR_NOT_PERSISTED = "Cannot populate a Product that has not been persisted";

    explicit ProductPopulator(std::shared_ptr<ProductReads> reads);
    // Over the context's local database.
    explicit ProductPopulator(platform::Injector& injector);

    // Announces `product` on productPopulated: inside the call when it needs
    // nothing (prints, or populated already), later otherwise. Throws
    // std::invalid_argument for a product never stored.
    void populate(const ProductPtr& product) override;
    // Takes a waiting product out of the queue; the one in progress goes on.
    void cancel(const ProductPtr& product);
    // Drops the queue and abandons the product in progress (neither flagged
    // nor announced) unless it is asked for again before its read answers.
    void cancelPopulationOfProducts() override;
    platform::Signal<ProductPtr>& productPopulated() override { return productPopulated_; }

    bool isWorking() const { return static_cast<bool>(inProgress_); }

private:
    void startNext();
    // The cancel check made as each answer arrives: true when the answer is dropped.
    bool abandonedOnAnswer();
    void readPrintableObj();
    void readAdditionalObjs();
    void readViews();
    void readHolders(size_t viewIndex);
    void finish();
    // The answer, dropped once the populator is gone.
    std::function<void(ProductReads::Records)> alive(std::function<void(ProductReads::Records)> answer);

    std::shared_ptr<ProductReads> reads_;
    ProductPtr inProgress_;
    std::optional<std::deque<ProductPtr>> queue_;
    bool cancelPending_ = false;
    platform::Signal<ProductPtr> productPopulated_;
    platform::Lifetime lifetime_;
};

}  // namespace mobile::module::product
