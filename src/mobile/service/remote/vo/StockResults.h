#pragma once

#include <string>

#include "platform/core/Value.h"

namespace mobile::service::remote::vo {

// Records the stock-data service makes of composite answers; they never
// travel. Each list is taken only when the answer holds an array there,
// otherwise the field is null.

// One products answer: a plain object with "maincatCode" (the code asked
// for), "products" (the answer's "data"), "objs", "additionalObjs"
// ("additional_objs") and "prodAddOns" ("prod_id_add_on").
platform::Value productAndObjects(const std::string& maincatCode, const platform::Value& result);

// The page-layouts answer's "data": a plain object with the four lists
// "page_layouts_groups", "page_layouts", "page_layouts_groups_page_layouts_lks"
// and "page_layouts_groups_maincat_lks".
platform::Value pageLayoutsResult(const platform::Value& data);

// Received rows as instances of their transfer classes, each made of itself
// (coerceInPlace: the list given is the list returned); rows without a known
// remote class name are kept as they came.
platform::Value coerceRows(const platform::Value& rows);

}  // namespace mobile::service::remote::vo
