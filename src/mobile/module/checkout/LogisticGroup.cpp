/*
 * Prices one logistic method over the cart's main categories. The constructor fixes the categories
 * and their order; rows and items are then filed under them by code, and isValid() tells whether
 * every category got a row. Cost is the sum over the categories, turnaround comes from the slowest
 * ones, and the title data from the first category alone.
 */
#include "mobile/module/checkout/LogisticGroup.h"

#include <algorithm>

#include "common/util/logging/Log.h"

namespace mobile::module::checkout {

// Compared by pointer, so the same item added twice counts once in quantity().
void LogisticChoicePerMaincat::addItem(const model::transient::CartItemPtr& item) {
    if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
}

void LogisticChoicePerMaincat::addLogistic(const LogisticPtr& row) {
    rows_.push_back(row);
    sorted_.reset();
}

int32_t LogisticChoicePerMaincat::quantity() const {
    int32_t total = 0;
    for (const auto& item : items_) total += item->totalQuantity();
    return total;
}

// Sorts a copy on first use and keeps it. The returned reference is good only until the next
// addLogistic(), which discards that copy.
const std::vector<LogisticPtr>& LogisticChoicePerMaincat::sortedLogistics() const {
    if (!sorted_) {
        sorted_ = rows_;
        std::stable_sort(sorted_->begin(), sorted_->end(), [](const auto& a, const auto& b) { return a->qty > b->qty; });
        ++sorts_;
    }
    return *sorted_;
}

LogisticPtr LogisticChoicePerMaincat::overflowLogistic() const {
    const auto& rows = sortedLogistics();
    return rows.empty() ? nullptr : rows.front();
}

// Starts at 1 to skip the top row. The order is descending, so the first match is the largest
// threshold reached: with 100, 50 and 10, a quantity of 60 gets the 50 row and 5 gets null.
LogisticPtr LogisticChoicePerMaincat::getBulkLogisticForQty(int32_t qty) const {
    const auto& rows = sortedLogistics();
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (rows[i]->qty <= qty) return rows[i];
    return nullptr;
}

double LogisticChoicePerMaincat::cost() const {
    const auto top = overflowLogistic();
    if (!top) return 0;
    const int32_t qty = quantity();
    const auto bulk = getBulkLogisticForQty(qty);
    if (!bulk) return top->cost * qty;
    // The unit at the threshold itself counts, hence the + 1. With a top row of 100 at 0.50 and a
    // bulk row of 50 at 20.00, 60 units cost 20.00 and 120 units cost 20.00 + 21 * 0.50 = 30.50.
    const int32_t units = qty < top->qty ? 0 : qty - top->qty + 1;
    return bulk->cost + units * top->cost;
}

// The category pointers must not be null, and their order matters, since the first one supplies
// the title row.
LogisticGroup::LogisticGroup(int32_t logisticRemoteId,
                             const std::vector<std::shared_ptr<model::domain::Maincat>>& maincats)
    : remoteId_(logisticRemoteId) {
    for (const auto& maincat : maincats) maincats_.emplace_back(maincat->code, LogisticChoicePerMaincat(maincat));
}

bool LogisticGroup::addLogistic(const LogisticPtr& row) {
    for (auto& [code, part] : maincats_)
        if (code == row->maincat) {
            part.addLogistic(row);
            return true;
        }
    common::util::logging::Log::v("Not adding, unrelevent logistic,maincat:" + row->maincat, "LogisticGroup");
    return false;
}

// An item of a category outside the group is dropped without a log entry.
void LogisticGroup::addItem(const model::transient::CartItemPtr& item) {
    const auto code = item->maincatCode().value_or("");
    for (auto& [each, part] : maincats_)
        if (each == code) part.addItem(item);
}

// Also true for a group without main categories.
bool LogisticGroup::isValid() const {
    return std::all_of(maincats_.begin(), maincats_.end(), [](const auto& entry) { return entry.second.isValid(); });
}

// The pointer refers into the group and must not outlive it; null for an unknown code.
const LogisticChoicePerMaincat* LogisticGroup::perMaincat(const std::string& code) const {
    for (const auto& [each, part] : maincats_)
        if (each == code) return &part;
    return nullptr;
}

// Null without categories or while the first has no rows; the getters below then fall back to
// empty text or false.
LogisticPtr LogisticGroup::titleRow() const { return maincats_.empty() ? nullptr : maincats_.front().second.overflowLogistic(); }

std::string LogisticGroup::logisticType() const {
    const auto row = titleRow();
    return row ? row->logisticType : std::string();
}

bool LogisticGroup::isInternationalDelivery() const {
    const auto row = titleRow();
    return row && row->isInternationalDelivery;
}

std::optional<std::string> LogisticGroup::getLocale() const {
    const auto row = titleRow();
    return row ? row->brisolaIdDescription : std::string();
}

std::optional<std::string> LogisticGroup::getStringValue() const {
    const auto row = titleRow();
    return row ? row->description : std::string();
}

double LogisticGroup::cost() const {
    double total = 0;
    for (const auto& [code, part] : maincats_) total += part.cost();
    return total;
}

// The largest hours and the largest days are found separately and may come from different
// categories: 5 hours with 1 day and 2 hours with 3 days give 300 + 4320 = 4620 minutes.
int32_t LogisticGroup::totalTurnaroundMinutes() const {
    int32_t hours = 0;
    int32_t days = 0;
    for (const auto& [code, part] : maincats_) {
        hours = std::max(hours, part.maincat()->maximumTurnaroundHours());
        if (const auto top = part.overflowLogistic()) days = std::max(days, top->getMaximumTurnaroundDays());
    }
    return hours * 60 + days * 1440;
}

// Rounds up to whole days, unlike the kiosk option: 4620 minutes is 4 days.
int32_t LogisticGroup::totalTurnaroundDays() const { return (totalTurnaroundMinutes() + 1439) / 1440; }

}  // namespace mobile::module::checkout
