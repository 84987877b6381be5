#include "util/system/Platform.h"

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

std::string Platform::runtimeVersion() {
#if defined(__ANDROID__)
    return "AND 1,0,0,0";
#elif defined(__APPLE__)
    return "MAC 1,0,0,0";
#elif defined(__linux__)
    return "LIN 1,0,0,0";
#else
    return "WIN 1,0,0,0";
#endif
}

}  // namespace util::system
