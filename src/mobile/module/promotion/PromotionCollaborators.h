#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/model/ShoppingCart.h"
#include "mobile/model/domain/Customer.h"
#include "model/IPromotion.h"
#include "mobile/model/domain/Promotion.h"
#include "mobile/model/transient/Order.h"
#include "mobile/model/transient/OrderCreator.h"
#include "mobile/service/remote/PromotionService.h"

namespace mobile::model {
class Account;
class Stock;
}  // namespace mobile::model

namespace platform {
class Injector;
}

namespace mobile::module::promotion {

// What the promotion commands use of the session models and the checkout,
// gathered here until those subsystems bring their own classes (which then
// take over these names and bindings).

// The stock model's promotions.
class Stock {
public:
    virtual ~Stock() = default;
    // The retailer's promotions, none before they are loaded.
    virtual std::optional<std::vector<model::domain::PromotionPtr>> promotions() const = 0;
    // The stock promotions of limited use (multipleUse false), in stock
    // order; empty while the promotions are not loaded.
    std::vector<model::domain::PromotionPtr> limitedPromotions() const;
};

// The customer session.
class Account {
public:
    virtual ~Account() = default;
    virtual std::shared_ptr<model::domain::Customer> customer() const = 0;
    virtual bool isLoggedIn() const = 0;
};

// The application's stock and customer session (subsystem 10) behind
// these two, bound by the module's mapping where nothing else is.
class ModelStockPromotions : public Stock {
public:
    explicit ModelStockPromotions(platform::Injector& injector);
    std::optional<std::vector<model::domain::PromotionPtr>> promotions() const override;

private:
    std::shared_ptr<model::Stock> stock_;
};

class ModelAccount : public Account {
public:
    explicit ModelAccount(platform::Injector& injector);
    std::shared_ptr<model::domain::Customer> customer() const override;
    bool isLoggedIn() const override;

private:
    std::shared_ptr<model::Account> account_;
};

// The shopping cart, whose order being placed the commands price.
using ShoppingCart = model::ShoppingCart;

// The checkout's order creator: prices the order with the promotions, sets
// its promotions and returns those valid for at least one master line.
using model::transient::OrderCreator;

// The backend's promotion checks (the backend services' own interface).
using service::remote::PromotionService;

}  // namespace mobile::module::promotion
