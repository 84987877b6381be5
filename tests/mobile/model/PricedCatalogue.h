/*
 * Builds record lists from plain ids and turns the resulting priced catalogues into one line of
 * text, so that a test can state its input and expected output as short literals. Deliveries
 * connects the two ends: its callbacks describe each catalogue they receive and store the text
 * under the callback's name.
 */
#pragma once

// Inputs and a printout of priced catalogues, shared by the generation and
// the stock tests.

#include <memory>
#include <string>
#include <vector>

#include "mobile/model/ProductsPriceBreaksLksGenerationTask.h"
#include "mobile/model/domain/PaperType.h"

namespace priced {

namespace domain = mobile::model::domain;
using Catalogue = mobile::model::ProductsPriceBreaksLksGenerationTask::Catalogue;
using Callback = mobile::model::ProductsPriceBreaksLksGenerationTask::Callback;

// The vector becomes const once shared, so a holder of the list cannot add or remove records.
template <class T>
mobile::model::RecordList<T> listOf(std::vector<std::shared_ptr<T>> items) {
    return std::make_shared<const std::vector<std::shared_ptr<T>>>(std::move(items));
}

inline mobile::model::RecordList<domain::Product> products(const std::vector<int32_t>& ids,
                                                           const std::string& code) {
    std::vector<domain::ProductPtr> out;
    for (int32_t id : ids) {
        out.push_back(std::make_shared<domain::Product>(id));
        out.back()->maincatCode = code;
    }
    return listOf(std::move(out));
}

// One break per id, in the order given; its quantity tells them apart.
inline mobile::model::RecordList<domain::ProductPriceBreak> breaks(const std::vector<int32_t>& productIds) {
    std::vector<domain::ProductPriceBreakPtr> out;
    // Counts across the whole list and not per product: ids 10, 10, 30 give product 10 the
    // quantities 1 and 2 and product 30 the quantity 3.
    int32_t qty = 0;
    for (int32_t id : productIds) out.push_back(std::make_shared<domain::ProductPriceBreak>(1.0, ++qty, id));
    return listOf(std::move(out));
}

inline domain::PaperTypePtr paperType(int32_t remoteId, const std::vector<int32_t>& productIds) {
    auto type = std::make_shared<domain::PaperType>(remoteId);
    std::vector<domain::PaperTypeProdLkPtr> links;
    // Each link carries the type's own id, so the links agree with the type they are set on.
    for (int32_t id : productIds) links.push_back(std::make_shared<domain::PaperTypeProdLk>(remoteId, id));
    type->setLinks(std::move(links));
    return type;
}

// "10:1,2[7 8] 30:3-": product id, break quantities, paper types ("-" none).
inline std::string describe(const Catalogue& catalogue) {
    // A null catalogue gives "none" and one without entries gives "empty", which keeps a missing
    // result apart from an empty one.
    if (!catalogue) return "none";
    std::string out;
    for (const auto& entry : *catalogue) {
        if (!out.empty()) out += " ";
        out += std::to_string(entry->getRemoteId()) + ":";
        std::string qtys;
        for (const auto& b : *entry->getPriceBreaks()) qtys += (qtys.empty() ? "" : ",") + std::to_string(b->qty);
        out += qtys;
        // "-" stands for a null list of paper types, while an empty list would print "[]".
        if (!entry->paperType) {
            out += "-";
            continue;
        }
        std::string types;
        for (const auto& t : *entry->paperType) types += (types.empty() ? "" : " ") + std::to_string(t->getRemoteId());
        out += "[" + types + "]";
    }
    return out.empty() ? "empty" : out;
}

// Records what each named callback received, in call order.
struct Deliveries {
    std::vector<std::string> lines;
    // The function captures this object, so it must outlive the callback and must not be moved
    // while one is in use.
    Callback callback(const std::string& name) {
        return std::make_shared<const std::function<void(const Catalogue&)>>(
            [this, name](const Catalogue& c) { lines.push_back(name + " " + describe(c)); });
    }
    // Empties the record as it returns it, so the next check sees later deliveries only.
    std::vector<std::string> take() { return std::exchange(lines, {}); }
};

}  // namespace priced
