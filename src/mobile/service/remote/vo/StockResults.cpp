/*
 * Shapes composite stock answers into plain records with fixed keys, and has the rows inside them
 * coerced on the way.
 */
#include "mobile/service/remote/vo/StockResults.h"

#include "mobile/service/remote/vo/TransferClasses.h"

namespace mobile::service::remote::vo {

using platform::Value;

namespace {

// Null, unlike an empty list, tells that the answer held no such list.
Value listOrNull(const Value& v) { return v.isArray() ? coerceRows(v) : Value(nullptr); }

}  // namespace

Value coerceRows(const Value& rows) {
    if (!rows.isArray()) return rows;
    // The rows are changed where they stand, so whoever else holds this list sees them coerced
    // too.
    for (const Value& row : rows.asArray()) coerceInPlace(row);
    return rows;
}

Value productAndObjects(const std::string& maincatCode, const Value& result) {
    return Value::object({{"maincatCode", maincatCode},
                          {"products", listOrNull(result["data"])},
                          {"objs", listOrNull(result["objs"])},
                          {"additionalObjs", listOrNull(result["additional_objs"])},
                          {"prodAddOns", listOrNull(result["prod_id_add_on"])}});
}

Value pageLayoutsResult(const Value& data) {
    Value out = Value::object();
    for (const char* key : {"page_layouts_groups", "page_layouts", "page_layouts_groups_page_layouts_lks",
                            "page_layouts_groups_maincat_lks"}) {
        // The four keys are set in every case, so a reader finds null and not a missing field.
        out.asObject().set(key, listOrNull(data[key]));
    }
    return out;
}

}  // namespace mobile::service::remote::vo
