/*
 * Turns column text into a JSON array or object through one shared helper, so callers get the kind
 * of container they asked for whatever the text holds.
 */
#include "mobile/model/domain/JsonText.h"

#include <string>

#include "common/util/logging/Log.h"

namespace mobile::model::domain {

using common::util::logging::Log;

namespace {

platform::Value parse(std::string_view text, std::string_view where, bool wantArray) {
    platform::Value fallback = wantArray ? platform::Value::array() : platform::Value::object();
    // Empty text is not valid JSON, so without this early return a column left empty would log a
    // warning.
    if (text.empty()) return fallback;
    auto parsed = platform::Value::parseJson(text);
    if (!parsed) {
        Log::w(std::string(where) + " is not valid JSON; using " + (wantArray ? "an empty list" : "no entries"),
               "JsonText");
        return fallback;
    }
    // Text can parse and still be the wrong kind: "{}" read through array() ends here and gives an
    // empty array.
    if (wantArray ? !parsed->isArray() : !parsed->isPlainObject()) {
        Log::w(std::string(where) + " is not a JSON " + (wantArray ? "array" : "object") + "; ignored", "JsonText");
        return fallback;
    }
    return *parsed;
}

}  // namespace

platform::Value JsonText::array(std::string_view text, std::string_view where) { return parse(text, where, true); }
platform::Value JsonText::object(std::string_view text, std::string_view where) { return parse(text, where, false); }

}  // namespace mobile::model::domain
