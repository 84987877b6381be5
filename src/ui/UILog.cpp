/*
 * Shortens a type to a log tag: the demangled name, or the raw one if demangling fails, is cut
 * after its last "::", so ui::view::View gives "View".
 */
#include "ui/UILog.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace ui {

std::string uiClassName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    auto pos = name.rfind("::");
    return pos == std::string::npos ? name : name.substr(pos + 2);
}

}  // namespace ui
