#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/model/domain/Product.h"
#include "mobile/service/stock/converters/ProductObjectConverters.h"
#include "platform/core/Value.h"
#include "util/concurrency/IAsyncTask.h"

namespace mobile::service::stock::translator {

// One products response of one main category: "data" as `products`, "objs",
// "additional_objs" and "prod_id_add_on"; any list may be absent or empty.
struct ProductAndObjects {
    std::string maincat;
    platform::Value products;
    platform::Value objs;
    platform::Value additionalObjs;
    platform::Value prodAddOns;

    // From the received form (remote::vo::productAndObjects): "maincatCode",
    // "products", "objs", "additionalObjs", "prodAddOns".
    static ProductAndObjects fromReceived(const platform::Value& received);
};

using ProductList = std::vector<model::domain::ProductPtr>;

// Joins a products response into products: each product of a family that
// needs a printable object (F, Q, S) carries the one its `obj_id` names or
// is dropped; F and L products carry the additional objects they name (a
// possibly empty list); a product naming an add-on carries it. The result is
// in ascending remote id with the add-on products placed among the products
// (after a product of the same id) and only the main products flagged
// populated. A look-up by id takes the last converted object of that id.
//
// One step per runIteration: one group's sort, one object, or one product.
// The response's lists are sorted where they stand, so the caller leaves
// them alone until the completion. `runSync` does all steps and returns the
// list without calling the completion; `finish` calls it once.
class ProductAndObjectsToProductsTask : public ::util::concurrency::IAsyncTask {
public:
    ProductAndObjectsToProductsTask(ProductAndObjects response, std::function<void(ProductList)> onComplete);

    bool runIteration() override;
    void finish() override;
    ProductList runSync();

private:
    using Converted = std::vector<platform::orm::RecordPtr>;
    struct Group {
        platform::Value source;
        std::shared_ptr<converters::IObjectConverter> converter;
        const char* sortKey;
        Converted* results;
    };

    void plan();
    bool productStep();
    void placeAddOnsBelow(int32_t remoteId);
    bool joinObjects(model::domain::Product& product, const platform::Value& source);

    ProductAndObjects response_;
    std::function<void(ProductList)> onComplete_;
    std::shared_ptr<converters::ObjectToProduct> toProduct_ = std::make_shared<converters::ObjectToProduct>();
    std::vector<Group> planned_;
    std::optional<Group> current_;
    std::size_t objectCursor_ = 0;
    std::size_t productCursor_ = 0;
    std::optional<Converted> printables_, additionals_, addOns_;
    std::size_t addOnCursor_ = 0;
    ProductList output_;
};

}  // namespace mobile::service::stock::translator
