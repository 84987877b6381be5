#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "mobile/controller/stock/TransactionalCommand.h"
#include "mobile/model/domain/Product.h"
#include "mobile/model/domain/ProductPriceBreak.h"
#include "mobile/service/local/LocalPersistence.h"

namespace platform {
class CommandMap;
}
namespace mobile::model {
class ShoppingCart;
class Stock;
}
namespace mobile::model::transient {
struct TransientProductPriceBreakUpdateData;
}
namespace mobile::service::remote {
class ConnectionMonitor;
class UpdateService;
}
namespace mobile::service::stock::translator {
class ObjectTranslator;
}

namespace mobile::controller::stock {

// The refresh of the cart's prices and paper types before checkout:
//   "getUpdatedPricesRequested" -> prices of the cart's products
//     -> missing add-on products -> add-on prices and links
//     -> merged price breaks, "localProductsPriceBreaksUpdated" per category
//   "getPaperTypesInCartRequested" -> the paper types the cart uses.
// Every price refresh ends with "stockProductsPricesUpdated" or a failure
// event: a category whose refreshed products lost all their breaks is sent
// without them (the stock model drops them too), and a refresh that changes
// no loaded category announces the unchanged prices itself. A commit that
// fails ends the chain with its failure event and leaves the stock model
// as it was.

// Both requests first mark the connection as unknown so the next check
// probes it again, then ask the stock-data service about the cart.
class CartStockRequestCommand : public platform::Command {
public:
    explicit CartStockRequestCommand(platform::Injector& injector);
    void execute() final;

protected:
    virtual void request(service::remote::UpdateService& service, const model::ShoppingCart& cart) = 0;

private:
    std::shared_ptr<model::ShoppingCart> cart_;
    std::shared_ptr<service::remote::ConnectionMonitor> monitor_;
    std::shared_ptr<service::remote::UpdateService> service_;
};

// The prices of the valid items' products, in item order.
class GetPricesForProductsInCartCommand : public CartStockRequestCommand {
public:
    using CartStockRequestCommand::CartStockRequestCommand;

protected:
    void request(service::remote::UpdateService& service, const model::ShoppingCart& cart) override;
};

// The paper types chosen in the cart.
class GetPaperTypesForProductsInCartCommand : public CartStockRequestCommand {
public:
    using CartStockRequestCommand::CartStockRequestCommand;

protected:
    void request(service::remote::UpdateService& service, const model::ShoppingCart& cart) override;
};

// Keeps the price answer in the holder and asks for the add-on products the
// photo-book list lacks, or answers for the service when none is missing.
class ProductsAddOnUpdateForSpecificProductsCommand : public platform::Command {
public:
    explicit ProductsAddOnUpdateForSpecificProductsCommand(platform::Injector& injector);
    void execute() override;

private:
    std::shared_ptr<model::Stock> stock_;
    std::shared_ptr<model::transient::TransientProductPriceBreakUpdateData> holder_;
    std::shared_ptr<service::remote::UpdateService> service_;
    std::shared_ptr<service::stock::translator::ObjectTranslator> translator_;
};

// Adds the new add-on products to the photo-book list, prices the add-ons
// from the answer and links them to their photo books (on the stock's own
// records, stored rows updated at once); inserts the new products.
class ProductsAddOnCreateForSpecificProductCommand : public TransactionalCommand {
public:
    explicit ProductsAddOnCreateForSpecificProductCommand(platform::Injector& injector);
    void execute() override;

protected:
    void transactionComplete(bool success) override;

private:
    using Products = std::vector<model::domain::ProductPtr>;
    Products mergedPhotoBooks(Products added) const;
    void applyAddOnLinks(const Products& working);

    std::shared_ptr<model::Stock> stock_;
    std::shared_ptr<model::transient::TransientProductPriceBreakUpdateData> holder_;
    std::shared_ptr<service::local::LocalPersistence> persistence_;
    std::shared_ptr<service::stock::translator::ObjectTranslator> translator_;
    service::local::Records added_;
    service::local::Records working_;
};

// Replaces the stored and held price breaks of the refreshed products with
// the answer's, per main category.
class ProductsPriceBreaksUpdateForSpecificProductsCommand : public TransactionalCommand {
public:
    explicit ProductsPriceBreaksUpdateForSpecificProductsCommand(platform::Injector& injector);
    void execute() override;

protected:
    void transactionComplete(bool success) override;

private:
    struct Category {
        std::string code;
        std::set<int32_t> refreshed;  // products whose held breaks go
        std::vector<model::domain::ProductPriceBreakPtr> selected;
    };
    void select();

    std::shared_ptr<model::Stock> stock_;
    std::shared_ptr<model::transient::TransientProductPriceBreakUpdateData> holder_;
    std::shared_ptr<service::local::LocalPersistence> persistence_;
    std::vector<Category> categories_;
};

// Maps the chain's commands, all persistent, each for its event class: the
// running application's rows 19, 20, 42, 43 and 56 (each the only row of its
// type, so where the running mappings call this keeps their order).
void mapCartPriceRefreshCommands(platform::CommandMap& commands);

}  // namespace mobile::controller::stock
