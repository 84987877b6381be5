/*
 * A test scripts both sides of the native boundary here: it sets answers, refusals and permissions
 * beforehand, then reads back what the application asked for. Calls arrive through the base
 * class's call(), so those made after dispose() are neither recorded nor answered. Contexts are
 * registered by type as they are made, and callbacks for permissions and pictures come from the
 * frame loop.
 */
#include "platform/native/ScriptedNativeRuntime.h"

#include "platform/core/FrameLoop.h"

namespace platform {

std::vector<std::string> ScriptedNativeContext::callNames() const {
    std::vector<std::string> names;
    for (auto& c : calls_) names.push_back(c.function);
    return names;
}

std::vector<ScriptedNativeContext::Call> ScriptedNativeContext::callsOf(
    const std::string& function) const {
    std::vector<Call> out;
    for (auto& c : calls_)
        if (c.function == function) out.push_back(c);
    return out;
}

size_t ScriptedNativeContext::count(const std::string& function) const {
    size_t n = 0;
    for (auto& c : calls_)
        if (c.function == function) ++n;
    return n;
}

// Searches from the newest call backwards. The reference points into the recorded calls, so copy
// the arguments if another call or clearCalls() may follow.
const NativeArgs& ScriptedNativeContext::lastArgs(const std::string& function) const {
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
        if (it->function == function) return it->args;
    throw std::logic_error("native function " + function + " was never called");
}

// answer, answerWith and fail write the same handler entry, so the last one used for a function
// wins.
void ScriptedNativeContext::answer(const std::string& function, NativeValue value) {
    handlers_[function] = [value = std::move(value)](const NativeArgs&) { return value; };
}

void ScriptedNativeContext::answerWith(const std::string& function, Handler handler) {
    handlers_[function] = std::move(handler);
}

void ScriptedNativeContext::fail(const std::string& function, const std::string& reason) {
    handlers_[function] = [reason](const NativeArgs&) -> NativeValue {
        throw NativeCallError(reason);
    };
}

NativeValue ScriptedNativeContext::invoke(const std::string& function, const NativeArgs& args) {
    // Recorded before the handler runs, so a call that throws is counted too.
    calls_.push_back(Call{function, args});
    // The observer runs before the handler lookup and can therefore still set the answer to this
    // very call.
    if (observer_) observer_(calls_.back());
    auto it = handlers_.find(function);
    if (it == handlers_.end()) return Value();
    return it->second(args);
}

// The two names are matched exactly; any other text selects the Android values.
ScriptedNativeRuntime::ScriptedNativeRuntime(const std::string& platform) {
    if (platform == "iOS") {
        setOs("iPhone OS 17.2", "IOS 50,0,1,1", true);
    } else if (platform == "Desktop") {
        setOs("Linux 6.1.0", "LNX 50,0,1,1", false);
    } else {
        setOs("Linux 5.10.0-android", "AND 50,0,1,1", true);
    }
}

std::shared_ptr<NativeContext> ScriptedNativeRuntime::createContext(const std::string& extensionId,
                                                                    const std::string& type) {
    // Noted before the refusal check, so a refused request shows up in requestedTypes() but never
    // in contexts().
    requested_.push_back(type);
    extensionId_ = extensionId;
    auto r = refused_.find(type);
    if (r != refused_.end()) throw NativeContextError(r->second);
    auto ctx = std::make_shared<ScriptedNativeContext>(type);
    made_[type].push_back(ctx);
    auto s = scripts_.find(type);
    // The script runs after registration and before the caller gets the context, so context(type)
    // already finds it and its answers are in place for the first call.
    if (s != scripts_.end()) s->second(*ctx);
    return ctx;
}

void ScriptedNativeRuntime::refuse(const std::string& type, const std::string& reason) {
    refused_[type] = reason;
}

void ScriptedNativeRuntime::onCreate(const std::string& type,
                                     std::function<void(ScriptedNativeContext&)> script) {
    scripts_[type] = std::move(script);
}

// The runtime shares ownership of what it made, so a test can still inspect a context that the
// application has let go.
std::shared_ptr<ScriptedNativeContext> ScriptedNativeRuntime::context(const std::string& type) const {
    auto it = made_.find(type);
    if (it == made_.end() || it->second.empty()) return nullptr;
    return it->second.back();
}

std::vector<std::shared_ptr<ScriptedNativeContext>> ScriptedNativeRuntime::contexts(
    const std::string& type) const {
    auto it = made_.find(type);
    if (it == made_.end()) return {};
    return it->second;
}

std::string ScriptedNativeRuntime::permissionStatus(const std::string& permission) const {
    auto it = permissions_.find(permission);
    return it == permissions_.end() ? STATUS_UNKNOWN : it->second;
}

void ScriptedNativeRuntime::setPermission(const std::string& permission, const std::string& status) {
    permissions_[permission] = status;
}

void ScriptedNativeRuntime::answerPermissionRequests(const std::string& permission,
                                                     const std::string& status) {
    requestAnswers_[permission] = status;
}

void ScriptedNativeRuntime::requestPermission(const std::string& permission,
                                              PermissionCallback onStatus) {
    permissionRequests_.push_back(permission);
    auto it = requestAnswers_.find(permission);
    std::string status = it == requestAnswers_.end() ? permissionStatus(permission) : it->second;
    // Stored at once, even without a callback. After answerPermissionRequests("location",
    // "denied"), permissionStatus("location") already says "denied" when the request returns,
    // while the callback hears it on a later turn. With no answer set, the current status is kept,
    // "unknown" by default.
    permissions_[permission] = status;
    if (!onStatus) return;
    FrameLoop::main().post([onStatus = std::move(onStatus), status] { onStatus(status); });
}

void ScriptedNativeRuntime::addToPhotoLibrary(std::string jpegBytes, LibraryCallback onDone) {
    // The copy fixes the outcome at the time of the request: a refusal set before the callback
    // runs affects later pictures only. An empty reason means the picture is kept and reported as
    // saved.
    const std::string refusal = libraryRefusal_;
    if (refusal.empty()) library_.push_back(std::move(jpegBytes));
    if (!onDone) return;
    FrameLoop::main().post([onDone = std::move(onDone), refusal] { onDone(refusal.empty(), refusal); });
}

}  // namespace platform
