#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "mobile/controller/navDef/OrderingServices.h"
#include "mobile/model/domain/Logistic.h"
#include "mobile/model/domain/Maincat.h"
#include "mobile/model/transient/CartItem.h"

namespace mobile::module::checkout {

using LogisticPtr = std::shared_ptr<model::domain::Logistic>;

// One option's rows and cart items of one main category. The rows sorted by
// threshold, largest first (stored order among equals), are kept until a
// row is added; the first of them is the top row, the others bulk rows.
class LogisticChoicePerMaincat {
public:
    explicit LogisticChoicePerMaincat(std::shared_ptr<model::domain::Maincat> maincat) : maincat_(std::move(maincat)) {}

    void addItem(const model::transient::CartItemPtr& item);
    void addLogistic(const LogisticPtr& row);
    bool isValid() const { return !rows_.empty(); }

    // The sum of the items' total quantities.
    int32_t quantity() const;
    // The estimate shown for the option: with a bulk row for the quantity,
    // its cost plus the top rate for every unit from the top threshold on;
    // without one, the top rate for every unit. Not rounded; 0 without rows.
    double cost() const;
    const std::vector<LogisticPtr>& sortedLogistics() const;
    LogisticPtr overflowLogistic() const;
    LogisticPtr getBulkLogisticForQty(int32_t qty) const;
    const std::shared_ptr<model::domain::Maincat>& maincat() const { return maincat_; }
    const std::vector<model::transient::CartItemPtr>& items() const { return items_; }
    // How many times the rows were sorted (each after a change of rows).
    int sorts() const { return sorts_; }

private:
    std::shared_ptr<model::domain::Maincat> maincat_;
    std::vector<model::transient::CartItemPtr> items_;
    std::vector<LogisticPtr> rows_;
    mutable std::optional<std::vector<LogisticPtr>> sorted_;
    mutable int sorts_ = 0;
};

// One option of the standard mode: a logistic method over the cart's main
// categories. Rows and items of other main categories are never kept. Its
// type, title and international flag are those of the first main
// category's top row.
class LogisticGroup : public controller::navDef::LogisticMethod {
public:
    LogisticGroup(int32_t logisticRemoteId, const std::vector<std::shared_ptr<model::domain::Maincat>>& maincats);

    // Files the row under its main category; false (and logged) when the
    // cart has no item of that category.
    bool addLogistic(const LogisticPtr& row);
    void addItem(const model::transient::CartItemPtr& item);
    // Every main category has at least one row.
    bool isValid() const;
    const LogisticChoicePerMaincat* perMaincat(const std::string& code) const;

    int32_t logisticRemoteId() const override { return remoteId_; }
    std::string logisticType() const override;
    bool isKiosk() const override { return false; }
    std::optional<common::util::date::Date> pickupDate() const override { return std::nullopt; }
    bool isPickupDateToday() const override { return false; }
    double cost() const override;
    bool isInternationalDelivery() const override;
    int32_t totalTurnaroundMinutes() const override;
    int32_t totalTurnaroundDays() const override;
    std::optional<std::string> getLocale() const override;
    std::optional<std::string> getStringValue() const override;

private:
    LogisticPtr titleRow() const;

    int32_t remoteId_;
    std::vector<std::pair<std::string, LogisticChoicePerMaincat>> maincats_;
};

}  // namespace mobile::module::checkout
