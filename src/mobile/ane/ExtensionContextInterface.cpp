#include "mobile/ane/ExtensionContextInterface.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>
#include <typeinfo>

#include "mobile/ane/CorvaneExtension.h"
#include "mobile/ane/DebugConsole.h"
#include "platform/core/Diagnostics.h"

namespace mobile::ane {

ExtensionContextInterface::ExtensionContextInterface(std::string contextType, bool isSingleton,
                                                     bool isSupported)
    : contextType_(std::move(contextType)), isSingleton_(isSingleton) {
    CorvaneExtension::registerInterface(mobile_native, contextType_, this);
    if (!isSupported) return;
    try {
        context_ = CorvaneExtension::createContext(mobile_native, contextType_);
    } catch (...) {
        CorvaneExtension::unregisterInterface(mobile_native, this);
        throw;
    }
    if (context_) {
        context_->status().connect(tracker(),
                                   [this](const std::string& level, const std::string& code) {
                                       onStatus(level, code);
                                   });
    }
}

ExtensionContextInterface::~ExtensionContextInterface() {
    if (!disposed_) {
        CorvaneExtension::unregisterInterface(mobile_native, this);
        releaseContext();
    }
}

void ExtensionContextInterface::dispose() {
    if (isSingleton_)
        throw std::logic_error(
            "ExtensionContextInterface was created as a singleton, it cannot be disposed");
    CorvaneExtension::unregisterInterface(mobile_native, this);
    disposed_ = true;
    releaseContext();
}

void ExtensionContextInterface::releaseContext() {
    expireTracker();
    if (context_) {
        auto context = std::move(context_);
        context_.reset();
        context->dispose();
    }
}

NativeValue ExtensionContextInterface::callNative(const std::string& functionName,
                                                  const NativeArgs& args) {
    callFailed_ = true;
    if (!context_) {
        DebugConsole::write(facadeName() + "." + functionName +
                            ": No context, can't call native function");
        return NativeValue();
    }
    try {
        auto result = context_->call(functionName, args);
        callFailed_ = false;
        return result;
    } catch (const std::exception& e) {
        platform::warn(facadeName(), functionName + " failed: " + e.what());
        return NativeValue();
    }
}

void ExtensionContextInterface::handleStatus(const std::string&, const NativeValue&) {}

void ExtensionContextInterface::onStatus(const std::string& level, const std::string& code) {
    if (!context_) return;
    handleStatus(level, parseStatusCode(facadeName(), level, code));
}

std::string ExtensionContextInterface::facadeName() const {
    const char* raw = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : raw;
    std::free(demangled);
    size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

NativeValue parseStatusCode(const std::string& tag, const std::string& eventType,
                            const std::string& code) {
    if (code.empty()) return NativeValue();
    std::string error;
    auto parsed = NativeValue::parseJson(code, &error);
    if (!parsed) {
        platform::warn(tag, "Status " + eventType + " carries no JSON: " + error);
        return NativeValue();
    }
    return *parsed;
}

}  // namespace mobile::ane
