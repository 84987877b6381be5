#include "util/system/Platform.h"

#include "platform/display/Capabilities.h"

namespace util::system {

constinit const Platform Platform::ANDROID{"Android", true, true};
constinit const Platform Platform::IOS{"iOS", false, true};
constinit const Platform Platform::LINUX{"Linux", true, false};
constinit const Platform Platform::OSX{"OS X", true, false};
constinit const Platform Platform::WINDOWS{"Windows", true, false};

namespace {
const Platform* currentPlatform = nullptr;
}

const Platform& Platform::current() {
    if (!currentPlatform) currentPlatform = &fromVersion(runtimeVersion());
    return *currentPlatform;
}

void Platform::simulatePlatform(const Platform& platform) { currentPlatform = &platform; }

const Platform& Platform::fromVersion(std::string_view version) {
    struct Code {
        std::string_view code;
        const Platform* platform;
    };
    const Code codes[] = {{"AND", &ANDROID}, {"IOS", &IOS}, {"LIN", &LINUX}, {"MAC", &OSX}, {"WIN", &WINDOWS}};
    for (const auto& c : codes)
        if (version.find(c.code) != std::string_view::npos) return *c.platform;
    return WINDOWS;
}

std::string Platform::runtimeVersion() { return platform::Capabilities::defaultVersion(); }

}  // namespace util::system
