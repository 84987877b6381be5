/*
 * One process-wide slot holds the installed runtime, and current() falls back to a static desktop
 * runtime while that slot is empty. The base class supplies default answers for permissions and
 * the photo library. Those answers are posted to the frame loop, so a callback runs after the
 * request has returned.
 */
#include "platform/native/NativeRuntime.h"

#include <sys/utsname.h>

#include "platform/core/FrameLoop.h"

namespace platform {

namespace {
std::shared_ptr<NativeRuntime>& slot() {
    static std::shared_ptr<NativeRuntime> runtime;
    return runtime;
}
NoNativeRuntime& desktop() {
    static NoNativeRuntime runtime;
    return runtime;
}
}  // namespace

std::string NativeRuntime::permissionStatus(const std::string&) const { return STATUS_UNKNOWN; }

void NativeRuntime::requestPermission(const std::string& permission, PermissionCallback onStatus) {
    if (!onStatus) return;
    // The virtual call lets a subclass that overrides only permissionStatus answer requests with
    // its own status: NoNativeRuntime reports "granted" here. The status is read now, so a later
    // change does not alter the queued answer.
    std::string status = permissionStatus(permission);
    FrameLoop::main().post([onStatus = std::move(onStatus), status] { onStatus(status); });
}

void NativeRuntime::addToPhotoLibrary(std::string, LibraryCallback onDone) {
    if (!onDone) return;
    FrameLoop::main().post([onDone = std::move(onDone)] { onDone(false, "No photo library"); });
}

NativeRuntime& NativeRuntime::current() {
    if (slot()) return *slot();
    return desktop();
}

// This drops the slot's share of the old runtime, so a reference from current() stays valid only
// while something else owns that runtime.
void NativeRuntime::install(std::shared_ptr<NativeRuntime> runtime) { slot() = std::move(runtime); }

std::shared_ptr<NativeRuntime> NativeRuntime::installed() { return slot(); }

std::string NoNativeRuntime::osName() const {
    struct utsname u {};
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release;
}

std::string NoNativeRuntime::osVersion() const { return osName(); }

std::shared_ptr<NativeContext> NoNativeRuntime::createContext(const std::string&,
                                                              const std::string& contextType) {
    throw NativeContextError("native extension contexts are not available on this desktop (" +
                             contextType + ")");
}

std::string NoNativeRuntime::permissionStatus(const std::string&) const { return STATUS_GRANTED; }

// The previous runtime may be null, and restoring null brings the desktop back. Nested guards must
// end in reverse order.
ScopedNativeRuntime::ScopedNativeRuntime(std::shared_ptr<NativeRuntime> runtime)
    : previous_(NativeRuntime::installed()) {
    NativeRuntime::install(std::move(runtime));
}

ScopedNativeRuntime::~ScopedNativeRuntime() { NativeRuntime::install(previous_); }

}  // namespace platform
