#pragma once

#include <string_view>

#include "platform/core/Value.h"

namespace mobile::model::domain {

// Reading the JSON texts that records keep in columns. An empty text gives
// the fallback quietly; text that does not parse, or parses to another kind,
// gives the fallback and logs a warning naming the record and column (never
// the text, which may come from anywhere).
class JsonText {
public:
    JsonText() = delete;

    // The array, or an empty array.
    static platform::Value array(std::string_view text, std::string_view where);
    // The object, or an empty object.
    static platform::Value object(std::string_view text, std::string_view where);
};

}  // namespace mobile::model::domain
