#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/util/types/TypeInspector.h"
#include "common/util/types/VariableNameInfo.h"
#include "platform/core/Value.h"

namespace common::util::types {

// Lenient conversion of untyped values. Never throws.
class Lax {
public:
    Lax() = delete;

    // A text split at every "," (fields not trimmed); an array itself;
    // anything else null.
    static platform::Value toArray(const platform::Value& value);
    // True for true, the number 1 and the texts "1", "true", "TRUE".
    static bool toBoolean(const platform::Value& value);
    // 0 for null, undefined, "", "NULL", "null"; "#" + hex digits (prefix
    // read, wrapped: "#FFFFFFFF" is -1); else the strict numeric reading
    // wrapped into 32 bits ("12.7" 12, "0x1F" 31, "42abc" 0).
    static int32_t toInt(const platform::Value& value);
    // "#" + hex read strictly ("#12zz" 0); else the strict reading wrapped
    // into unsigned 32 bits ("-1" gives 4294967295).
    static uint32_t toUint(const platform::Value& value);
    // Texts by the lenient prefix reading ("12abc" 12, "" NaN); null 0,
    // undefined NaN. With zeroIfNaN, NaN becomes 0.
    static double toNumber(const platform::Value& value, bool zeroIfNaN = false);
    // "" for null and undefined, else the value's text form.
    static std::string toString(const platform::Value& value);
    // The JSON text of a non-empty array, else "".
    static std::string jsonArrayToString(const platform::Value& array);

    static double degreesToRad(double value) { return value * 3.141592653589793 / 180; }
    static double radToDegrees(double value) { return value * 180 / 3.141592653589793; }

    // The variables (isConstant false) and then, when asked, the constants of
    // a registered class.
    static std::vector<VariableNameInfo> getVariablesInfo(const ClassDescription* type,
                                                                        bool getVariables = true,
                                                                        bool getConstant = false);
    static std::vector<VariableNameInfo> getVariablesInfo(const platform::Value& item,
                                                                        bool getVariables = true,
                                                                        bool getConstant = false) {
        return getVariablesInfo(TypeInspector::getClass(item), getVariables, getConstant);
    }
    template <Instance T>
    static std::vector<VariableNameInfo> getVariablesInfoOf(const T& instance, bool getVariables = true,
                                                                          bool getConstant = false) {
        return getVariablesInfo(TypeInspector::getClass(instance), getVariables, getConstant);
    }
};

}  // namespace common::util::types
