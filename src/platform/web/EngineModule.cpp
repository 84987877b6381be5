#include "platform/web/EngineModule.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>

#include "platform/core/Diagnostics.h"
#include "platform/web/DesktopWebView.h"
#include "platform/web/WebView.h"

namespace platform {

namespace {

constexpr const char* kEngineModuleTag = "WebView";

bool displayMayBeFound() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

// The desktop page; the first one made says why pages cannot be shown,
// unless that was said already.
void showEmptyPages(std::string reason) {
    WebView::setFactory([reason = std::move(reason)](const WebViewOptions& options) mutable
                        -> std::shared_ptr<WebView> {
        if (!reason.empty()) warn(kEngineModuleTag, "web pages cannot be shown: " + std::exchange(reason, {}));
        return std::make_shared<DesktopWebView>(options);
    });
}

std::filesystem::path findModule(const std::string& fileName) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec).parent_path();
    for (const fs::path& candidate : {program / fileName, program / ".." / "lib" / "brisola_mobile" / fileName})
        if (fs::exists(candidate, ec)) return candidate;
    return program / fileName;
}

}  // namespace

bool loadEngineModule(const std::string& fileName) {
    if (!displayMayBeFound()) {
        showEmptyPages("there is no display");
        return false;
    }
    // Kept loaded for the process's life: the views it makes are its code.
    const std::filesystem::path module = findModule(fileName);
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    const char* failure = handle ? nullptr : dlerror();
    auto install = handle ? reinterpret_cast<void (*)()>(dlsym(handle, kEngineModuleEntry)) : nullptr;
    if (!install) {
        // A broken installation: said at once, not at the first page.
        warn(kEngineModuleTag, "web pages cannot be shown: the engine module " + module.string() + " cannot be loaded" +
                       (failure ? std::string(" (") + failure + ")" : std::string()));
        showEmptyPages({});
        return false;
    }
    install();
    diagnostic(DiagnosticLevel::Debug, kEngineModuleTag, "the engine module " + module.string() + " is loaded");
    return true;
}

}  // namespace platform
