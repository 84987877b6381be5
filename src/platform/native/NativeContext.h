#pragma once

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Signal.h"
#include "platform/core/Value.h"

namespace platform {

// A value crossing the native boundary: null or undefined (none), boolean,
// number, text, array or plain object.
using NativeValue = Value;
using NativeArgs = std::vector<NativeValue>;

// The runtime refused to make a context.
class NativeContextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A native function failed (the native side threw).
class NativeCallError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One context of a native extension: named functions called synchronously and
// status events (a level text and a code text) that report later results.
//
// Status events are emitted on the frame-loop thread only and never during the
// call that caused them: implementations queue them with FrameLoop::post.
class NativeContext {
public:
    using StatusSignal = Signal<const std::string&, const std::string&>;

    virtual ~NativeContext() = default;
    NativeContext(const NativeContext&) = delete;
    NativeContext& operator=(const NativeContext&) = delete;

    virtual const std::string& type() const = 0;
    // Calls a native function; throws NativeCallError when it fails, and answers
    // null after dispose().
    virtual NativeValue call(const std::string& function, const NativeArgs& args) = 0;
    // Releases the native side. No status is emitted afterwards.
    virtual void dispose() = 0;
    virtual bool disposed() const = 0;

    // (level, code) of each status; connect with a tracker for a weak listener.
    StatusSignal& status() { return status_; }

protected:
    NativeContext() = default;
    void emitStatus(const std::string& level, const std::string& code) {
        if (!disposed()) status_.emit(level, code);
    }

private:
    StatusSignal status_;
};

// Shared plumbing of the contexts made here: the type, the disposed flag and a
// thread-safe way to queue a status for the frame loop.
class NativeContextBase : public NativeContext,
                          public std::enable_shared_from_this<NativeContextBase> {
public:
    explicit NativeContextBase(std::string type) : type_(std::move(type)) {}

    const std::string& type() const override { return type_; }
    NativeValue call(const std::string& function, const NativeArgs& args) override;
    void dispose() override;
    bool disposed() const override;

    // Any thread: the status reaches listeners at the loop's next turn, unless
    // the context is disposed by then.
    void postStatus(const std::string& level, const std::string& code);
    void postStatus(const std::string& level, const char* code) {
        postStatus(level, std::string(code ? code : ""));
    }
    void postStatus(const std::string& level, const NativeValue& data) {
        postStatus(level, data.isNullish() ? std::string() : data.toJsonText());
    }

protected:
    // The context's functions; the base answers null for every name.
    virtual NativeValue invoke(const std::string& function, const NativeArgs& args);
    // Release of native resources; called once, by dispose().
    virtual void release() {}

private:
    std::string type_;
    mutable std::mutex mutex_;
    bool disposed_ = false;
};

// Helpers for reading call arguments defensively (missing or none gives the
// fallback; other kinds convert by the scripting runtime's rules).
std::string argText(const NativeArgs& args, size_t i, const std::string& fallback = "");
double argNumber(const NativeArgs& args, size_t i, double fallback = 0);
// The number cut toward zero; the fallback (with a warning) when it does not
// fit an int.
int argInt(const NativeArgs& args, size_t i, int fallback = 0);
bool argBool(const NativeArgs& args, size_t i, bool fallback = false);
NativeValue arg(const NativeArgs& args, size_t i);

}  // namespace platform
