#pragma once

#include <memory>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Trackable.h"
#include "platform/native/NativeContext.h"

namespace mobile::ane {

using platform::NativeArgs;
using platform::NativeValue;

// The base of every native facade: one context of the extension, reached only
// through call(), reporting through status events whose level is the event
// type and whose code is JSON text (handed to handleStatus parsed).
//
// A facade registers under its context type on construction (one live facade
// per type) and, when supported and on a phone, owns a context. A singleton
// facade lives for the whole run and refuses dispose().
class ExtensionContextInterface : public platform::EventDispatcher, public platform::Trackable {
public:
    ExtensionContextInterface(std::string contextType, bool isSingleton = false,
                              bool isSupported = true);
    ~ExtensionContextInterface() override;

    // Ends the facade: unregisters it and releases its context. Overrides do
    // their own clean-up first and call the base last.
    virtual void dispose();

    const std::string& contextType() const { return contextType_; }
    bool hasContext() const { return static_cast<bool>(context_); }
    bool isDisposed() const { return disposed_; }

protected:
    // The only way to the native side; answers none without a context or
    // when the native function fails.
    template <class... A>
    NativeValue call(const std::string& functionName, A&&... args) {
        return callNative(functionName, NativeArgs{NativeValue(std::forward<A>(args))...});
    }
    NativeValue callNative(const std::string& functionName, const NativeArgs& args);
    // Whether the last call reached no native side or the native function failed.
    bool lastCallFailed() const { return callFailed_; }

    // Called for each status of the context; `data` is the parsed code, or
    // undefined when the code is empty or not JSON.
    virtual void handleStatus(const std::string& eventType, const NativeValue& data);

    // The class name without its namespace, for console lines.
    std::string facadeName() const;

private:
    friend class CorvaneExtension;
    void onStatus(const std::string& level, const std::string& code);
    void releaseContext();

    std::string contextType_;
    bool isSingleton_;
    bool disposed_ = false;
    bool callFailed_ = false;
    std::shared_ptr<platform::NativeContext> context_;
};

// Parses a status code: undefined for an empty text; undefined and a logged
// warning for text that is not JSON.
NativeValue parseStatusCode(const std::string& tag, const std::string& eventType,
                            const std::string& code);

}  // namespace mobile::ane
