// Measuring the stores from a position and keeping those within the range:
// the order (nearest first, equal distances in source order, stores without
// a position last and never listed) and the range's edge.
#include "mobile/module/store/StoreDistances.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "mobile/ane/location/Coordinate.h"
#include "mobile/model/domain/Store.h"

namespace {

using mobile::model::domain::Store;
using mobile::module::store::measureFrom;
using mobile::module::store::Stores;
using mobile::module::store::withinRange;
using Lines = std::vector<std::string>;

// The twins lie about 7.7 km from here, "near" about 0.15 km and "far" some 700 km, so the
// expected orders leave no room for rounding.
constexpr double LAT = -33.8688, LON = 151.2093;  // Sydney

std::shared_ptr<Store> at(const std::string& name, double latitude, double longitude) {
    auto s = std::make_shared<Store>();
    s->business = name;
    s->latitude = latitude;
    s->longitude = longitude;
    return s;
}

Lines names(const Stores& stores) {
    Lines out;
    for (const auto& s : stores) out.push_back(s->business);
    return out;
}

TEST(StoreDistances, NearestFirstEqualDistancesInSourceOrderUnmeasuredLast) {
    // The source order is scrambled on purpose, with one store lacking its latitude and another
    // its longitude: either gap alone has to make a store unmeasured, and the twins must keep
    // their order.
    const Stores stores = {at("far", -37.81, 144.96),        at("no latitude", NAN, 151.0),
                           at("twin one", -33.80, 151.20),   at("near", -33.87, 151.21),
                           at("no longitude", -33.87, NAN),  at("twin two", -33.80, 151.20)};
    const Stores measured = measureFrom(stores, LAT, LON);
    EXPECT_EQ(names(measured), (Lines{"near", "twin one", "twin two", "far", "no latitude", "no longitude"}));
    EXPECT_NEAR(measured.front()->getDistanceFromUser(),
                mobile::ane::location::Coordinate::getDistance(LAT, LON, -33.87, 151.21), 1e-9);
    // NaN equals nothing, not even itself, so an unmeasured store has to be recognised with isnan
    // and not by comparing.
    EXPECT_TRUE(std::isnan(measured.back()->getDistanceFromUser()));
    // 1000 km reaches past the farthest measured store, so only the missing positions can drop the
    // last two.
    EXPECT_EQ(names(withinRange(measured, 1000)), (Lines{"near", "twin one", "twin two", "far"}))
        << "a store without a position is never listed";
}

TEST(StoreDistances, AStoreExactlyAtTheRangeIsListed) {
    auto edge = at("edge", -33.80, 151.20), beyond = at("beyond", -33.70, 151.20);
    // measureFrom writes into the very stores it is given, which is why the distance can be read
    // through `edge` afterwards.
    const Stores measured = measureFrom({beyond, edge}, LAT, LON);
    const double km = edge->getDistanceFromUser();
    EXPECT_EQ(names(withinRange(measured, km)), Lines{"edge"});
    // nextafter gives the largest double below km. The limit is therefore inclusive to the last
    // bit, without a tolerance.
    EXPECT_EQ(names(withinRange(measured, std::nextafter(km, 0.0))), Lines{});
}

TEST(StoreDistances, MeasuringAgainFromElsewhereReordersTheSameStores) {
    const Stores stores = {at("Sydney", -33.87, 151.21), at("Melbourne", -37.81, 144.96)};
    EXPECT_EQ(names(measureFrom(stores, LAT, LON)), (Lines{"Sydney", "Melbourne"}));
    EXPECT_EQ(names(measureFrom(stores, -37.8136, 144.9631)), (Lines{"Melbourne", "Sydney"}));
    // The argument vector keeps its order, so stores[1] is still Melbourne. It lies about 0.5 km
    // from the second position, where the first measuring gave it hundreds.
    EXPECT_LT(stores[1]->getDistanceFromUser(), 1) << "each store carries its latest distance";
}

}  // namespace
