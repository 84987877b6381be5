#pragma once

#include "mobile/module/store/StoreFilters.h"

namespace mobile::module::store {

// The stores measured from a position, nearest first: each store's distance
// from the user becomes its great-circle distance in km (Coordinate), or
// not a number without both coordinates. The measured stores come first, in
// a stable order by distance (equal distances keep the source order), the
// unmeasured ones after them in source order: they take no part in the
// order (a comparison with NaN would be no order at all).
Stores measureFrom(const Stores& stores, double latitude, double longitude);

// The measured stores at most `km` away (one exactly at the range included),
// in the order given.
Stores withinRange(const Stores& measured, double km);

}  // namespace mobile::module::store
