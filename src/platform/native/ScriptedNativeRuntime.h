#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/native/NativeRuntime.h"

namespace platform {

// A context driven by a test: it records every call with its arguments,
// answers as told and sends the statuses the test asks for.
class ScriptedNativeContext final : public NativeContextBase {
public:
    struct Call {
        std::string function;
        NativeArgs args;
    };
    using Handler = std::function<NativeValue(const NativeArgs&)>;

    explicit ScriptedNativeContext(std::string type) : NativeContextBase(std::move(type)) {}

    const std::vector<Call>& calls() const { return calls_; }
    // The function names called, in order.
    std::vector<std::string> callNames() const;
    std::vector<Call> callsOf(const std::string& function) const;
    size_t count(const std::string& function) const;
    // The arguments of the last call of `function` (throws when never called).
    const NativeArgs& lastArgs(const std::string& function) const;
    void clearCalls() { calls_.clear(); }

    // What `function` answers from now on (null unless told).
    void answer(const std::string& function, NativeValue value);
    void answerWith(const std::string& function, Handler handler);
    // `function` throws NativeCallError from now on.
    void fail(const std::string& function, const std::string& reason);
    // Called for every call, after it is recorded (e.g. to send statuses).
    void onCall(std::function<void(const Call&)> observer) { observer_ = std::move(observer); }

    // Queues a status for the loop's next turn, like a native side would.
    void sendStatus(const std::string& level, const std::string& code = "") {
        postStatus(level, code);
    }
    void sendStatus(const std::string& level, const char* code) { postStatus(level, code); }
    void sendStatus(const std::string& level, const NativeValue& data) { postStatus(level, data); }
    // Delivers a status at once (for tests that check what happens inside it).
    void deliverStatusNow(const std::string& level, const std::string& code = "") {
        emitStatus(level, code);
    }
    void deliverStatusNow(const std::string& level, const NativeValue& data) {
        emitStatus(level, data.isNullish() ? std::string() : data.toJsonText());
    }
    void deliverStatusNow(const std::string& level, const char* code) {
        emitStatus(level, std::string(code ? code : ""));
    }

    // Number of status listeners still connected.
    size_t statusListeners() { return status().numListeners(); }

protected:
    NativeValue invoke(const std::string& function, const NativeArgs& args) override;

private:
    std::vector<Call> calls_;
    std::map<std::string, Handler> handlers_;
    std::function<void(const Call&)> observer_;
};

// The test runtime: a phone (or desktop) of the chosen platform whose contexts
// are ScriptedNativeContexts.
class ScriptedNativeRuntime final : public NativeRuntime {
public:
    // "iOS", "Android" or "Desktop".
    explicit ScriptedNativeRuntime(const std::string& platform = "Android");

    std::string osName() const override { return osName_; }
    std::string osVersion() const override { return osVersion_; }
    bool isPhone() const override { return phone_; }
    std::shared_ptr<NativeContext> createContext(const std::string& extensionId,
                                                 const std::string& contextType) override;
    std::string permissionStatus(const std::string& permission) const override;
    void requestPermission(const std::string& permission, PermissionCallback onStatus) override;
    // The photo library keeps the pictures it is given, or refuses them with
    // `refusal` once set.
    bool hasPhotoLibrary() const override { return phone_; }
    void addToPhotoLibrary(std::string jpegBytes, LibraryCallback onDone) override;
    const std::vector<std::string>& photoLibrary() const { return library_; }
    void refusePhotoLibrary(std::string reason) { libraryRefusal_ = std::move(reason); }

    void setOs(std::string name, std::string version, bool phone) {
        osName_ = std::move(name);
        osVersion_ = std::move(version);
        phone_ = phone;
    }
    // Context creation of `type` fails with `reason` from now on.
    void refuse(const std::string& type, const std::string& reason = "refused");
    // Every new context of `type` is first handed to `script`.
    void onCreate(const std::string& type, std::function<void(ScriptedNativeContext&)> script);

    // The last context made of `type`, or nullptr.
    std::shared_ptr<ScriptedNativeContext> context(const std::string& type) const;
    std::vector<std::shared_ptr<ScriptedNativeContext>> contexts(const std::string& type) const;
    // Types in the order contexts were asked for (refused ones included).
    const std::vector<std::string>& requestedTypes() const { return requested_; }
    const std::string& lastExtensionId() const { return extensionId_; }

    void setPermission(const std::string& permission, const std::string& status);
    // The status a permission request answers with (and keeps from then on).
    void answerPermissionRequests(const std::string& permission, const std::string& status);
    const std::vector<std::string>& permissionRequests() const { return permissionRequests_; }

private:
    std::string osName_;
    std::string osVersion_;
    bool phone_ = true;
    std::map<std::string, std::string> refused_;
    std::map<std::string, std::function<void(ScriptedNativeContext&)>> scripts_;
    std::map<std::string, std::vector<std::shared_ptr<ScriptedNativeContext>>> made_;
    std::vector<std::string> requested_;
    std::string extensionId_;
    std::map<std::string, std::string> permissions_;
    std::map<std::string, std::string> requestAnswers_;
    std::vector<std::string> permissionRequests_;
    std::vector<std::string> library_;
    std::string libraryRefusal_;
};

}  // namespace platform
