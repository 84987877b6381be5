#pragma once

#include <string>
#include <typeinfo>

#include "common/util/logging/Log.h"

namespace ui {

// Debug lines of the view toolkit are built only when the log would keep them.
inline bool uiDebugEnabled() {
    using common::util::logging::Log;
    if (Log::isDisabled()) return false;
    const auto& minimum = Log::minimumLevel();
    return !minimum || minimum->priority() <= Log::DEBUG.priority();
}

inline void uiDebug(const std::string& line, const std::string& tag) {
    common::util::logging::Log::d(line, tag);
}

// The unqualified class name of an object (for log tags).
std::string uiClassName(const std::type_info& type);

}  // namespace ui
