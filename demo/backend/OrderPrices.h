#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "demo/backend/DataVersions.h"
#include "platform/core/Value.h"

namespace demo::backend {

// What the backend checks of an order that arrives ("setOrder",
// "reCreateOrder"), as the application prices it from the same stock data:
// - every promotion code of its jobs and lines is one of the promotions'
//   (any case); otherwise the refusal "SO001" with the valid promotions;
// - each "MASTER_PRODUCT" line's unit price is its product's price break for
//   the order-wide quantity of that product (the line's own quantity when the
//   retailer's settings have no tiered pricing), plus its extra pages' share;
//   each "PAPER_TYPE" line's is its paper type's price for its master product;
//   each line's tax is its rate's part of its total less its discount
//   (tax-inclusive or not, as the settings say);
// - each job's total is the sum of its lines' totals less their discounts,
//   the surcharge the settings', and the order's total the sum of its jobs'
//   totals, its shipping fee and its surcharge;
// - the shipping, once every job names its logistic method: in the standard
//   mode each main category's fee from the retailer's logistic rows of the
//   job's method (the top row, the largest threshold, prices every unit from
//   its threshold on, the first following row not above the category's
//   quantity adds its cost once), split over the category's jobs (the last
//   takes the rest in whole cents) with the whole fee's tax on its first job
//   (none for an e-mail method); in the in-store mode ("kiosk_name" "BYOD")
//   the store's delivery charge ("ORDER": the store's order price over all
//   jobs; "MAINCAT": each category's delivery price over its jobs; "PRODUCT":
//   each job its lines' quantities times their products' delivery prices cut
//   to whole units, taxed per job; a pick-up nothing); a standard-mode job
//   without a method (id below 1) is charged none. The best logistic promotion of the order's
//   promotions takes its discount off the order's fee, shared over the jobs
//   by their fees, and the shipping tax with it;
// - each job's tax total is its lines' taxes and its share of the shipping
//   tax, the order's its lines' taxes, the shipping tax and the surcharge's;
// all to the cent (the currency's decimals). A mismatch is the refusal
// "Prices do not match values from database." with the fresh price breaks
// of the order's products ({"products", "prices"}, as getPricesByProducts
// answers them), and for a shipping mismatch the fresh logistic rows (the
// standard mode) or the store's settings (the in-store mode), each as
// {"data", "version": {"version"}}. Lines and totals an order does not
// carry are not checked.
class OrderPrices {
public:
    // `versions`, when given (it must outlive this), are the live data
    // versions the fresh data carries; else the stock data's own.
    explicit OrderPrices(const nlohmann::json& stock, const DataVersions* versions = nullptr);

    // The reply refusing `order` ({"code", "error", ...}); none when it holds.
    std::optional<platform::Value> refusal(const nlohmann::json& order, const std::string& origin) const;

    // The promotions, as a refusal carries them.
    platform::Value promotions(const std::string& origin) const;

    static constexpr const char* kPricesMismatch = "Prices do not match values from database.";
    static constexpr const char* kUnknownPromotion = "SO001";
    static constexpr const char* kMissingImages = "SO010";

    // What the order's shipping comes to, as the application charges it.
    struct Shipping {
        std::vector<double> jobFees, jobDiscounts, jobTaxes;  // by job, in order
        double fee = 0, tax = 0;                              // the order's, after the discount
    };
    // None when a category has no rows for its method.
    std::optional<Shipping> shippingOf(const nlohmann::json& order) const;

    // What the retailer adds to an order the application leaves it to price
    // (the Talgrove edition's, which carries neither promotions nor
    // delivery; OrderPricesRetailer.cpp):
    // - its automatic promotions: each master line without a promotion takes
    //   the automatic one in date at `now` ("YYYY-MM-DD hh:mm:ss") and
    //   applicable to its product or main category that takes the most off
    //   it ("PERCENT" of its total, "DOLLAR" the value, "FLAT_RATE" its units
    //   at the value), to the cent; its tax, its job's totals and promotions
    //   and the order's totals follow;
    nlohmann::json withAutomaticPromotions(nlohmann::json order, const std::string& now) const;
    // - the delivery chosen in its web shop: every job's logistic method
    //   (`methodId` of the logistic rows, its type) and the shipping of the
    //   standard mode's rule added to the jobs' and the order's totals; none
    //   when a category of the order has no row for the method.
    std::optional<nlohmann::json> withDelivery(nlohmann::json order, long long methodId) const;

private:
    struct Mismatch {
        std::string what;
        bool shipping = false;
    };
    std::optional<Mismatch> firstMismatch(const nlohmann::json& order) const;
    std::optional<Mismatch> shippingMismatch(const nlohmann::json& order) const;
    nlohmann::json settingsOf(const nlohmann::json& order) const;
    std::vector<double> split(double amount, std::size_t count) const;
    double rest(double whole, double others) const;
    void applyLogisticPromotion(const nlohmann::json& order, Shipping& shipping) const;
    double breakPrice(long long productId, double quantity) const;
    double round(double amount) const;
    double tax(double amount, double rate) const;

    nlohmann::json products_, prices_, paperTypes_, promotions_, logistics_, maincats_;
    nlohmann::json settings_, storeOverrides_;
    long long logisticsVersion_ = 1, settingsVersion_ = 1;
    const DataVersions* versions_ = nullptr;
    long long versionOf(const char* service, long long fallback) const;
    int decimals_ = 2;
};

// The order check as it stands now: the admin price route puts in one made
// from the new prices while the backend runs. Read and written from the
// server's threads; an order is checked whole against the one it got.
class LiveOrderPrices {
public:
    explicit LiveOrderPrices(std::shared_ptr<const OrderPrices> prices) : prices_(std::move(prices)) {}
    std::shared_ptr<const OrderPrices> get() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return prices_;
    }
    void set(std::shared_ptr<const OrderPrices> prices) {
        std::lock_guard<std::mutex> lock(mutex_);
        prices_ = std::move(prices);
    }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<const OrderPrices> prices_;
};

}  // namespace demo::backend
