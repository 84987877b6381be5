/*
 * Measures stores from a position and filters them by range. The vectors passed in stay unchanged,
 * but measureFrom() writes each distance into the shared Store objects, where withinRange() reads
 * it, so measuring has to come first.
 */
#include "mobile/module/store/StoreDistances.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "mobile/ane/location/Coordinate.h"

namespace mobile::module::store {

Stores measureFrom(const Stores& stores, double latitude, double longitude) {
    // Sorted as (distance, position) pairs: the stores themselves are not
    // touched by the comparisons, which keeps the sort within its cache lines.
    std::vector<std::pair<double, std::size_t>> order;
    order.reserve(stores.size());
    Stores result;
    result.reserve(stores.size());
    Stores unmeasured;
    for (std::size_t i = 0; i < stores.size(); ++i) {
        const auto& store = *stores[i];
        if (std::isnan(store.latitude) || std::isnan(store.longitude)) {
            // Overwrites a distance left from an earlier measurement, which would otherwise let
            // the store pass withinRange().
            stores[i]->setDistanceFromUser(std::nan(""));
            unmeasured.push_back(stores[i]);
            continue;
        }
        const double km = ane::location::Coordinate::getDistance(latitude, longitude, store.latitude, store.longitude);
        stores[i]->setDistanceFromUser(km);
        order.emplace_back(km, i);
    }
    // Distances 7, 2, 7 at positions 0, 1, 2 give the order 1, 0, 2: the two equal stores keep
    // their sequence.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [km, i] : order) result.push_back(stores[i]);
    result.insert(result.end(), unmeasured.begin(), unmeasured.end());
    return result;
}

Stores withinRange(const Stores& measured, double km) {
    Stores listed;
    // Scans the whole list instead of stopping at the first store too far away, so the input need
    // not be sorted.
    for (const auto& store : measured)
        if (store->getDistanceFromUser() <= km) listed.push_back(store);  // false for NaN
    return listed;
}

}  // namespace mobile::module::store
