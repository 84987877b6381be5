#include "mobile/module/deeplink/DeepLinkServiceImpl.h"

#include <cstdio>

#include "common/util/logging/Log.h"
#include "platform/native/OutsideExtensions.h"

namespace mobile::module::deeplink {

using common::util::logging::Log;
using platform::OutsideExtensions;

namespace {
// A notification's texts come from outside: line breaks and other control
// characters must not forge log lines.
std::string escaped(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c >= 0x20 && c != 0x7f) {
            out += static_cast<char>(c);
            continue;
        }
        char code[5];
        std::snprintf(code, sizeof code, "\\x%02x", c);
        out += code;
    }
    return out;
}
}  // namespace

void DeepLinkServiceImpl::initialise() {
    try {
        OutsideExtensions::initialiseCore();
        auto& extension = OutsideExtensions::deepLinks();
        auto log = [this](const std::string& type, const std::string& data) { notified(type, data); };
        opened_ = extension.sessionOpened().connect(log);
        failed_ = extension.sessionFailed().connect(log);
        initSession();
    } catch (const std::exception&) {
        // No deep links on this platform; the application goes on without them.
    }
}

void DeepLinkServiceImpl::initSession() {
    Log::d("initSession()", TAG);
    if (!OutsideExtensions::installed().deepLinks) return;
    OutsideExtensions::deepLinks().initSession({.debug = true});
}

void DeepLinkServiceImpl::notified(const std::string& type, const std::string& data) {
    Log::d(escaped(type) + "::" + escaped(data), TAG);
}

}  // namespace mobile::module::deeplink
