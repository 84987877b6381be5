// Status replies of the native side (JSON codes of any shape) reaching the
// facades, and kiosk discovery datagrams (the "details" of a located server).
// The first byte picks the facade, the text up to the first line break is the
// status level, the rest its code.
#include <memory>
#include <string>
#include <vector>

#include "mobile/ane/CorvaneExtension.h"
#include "mobile/ane/ImageAssistant.h"
#include "mobile/ane/net/FTPClient.h"
#include "mobile/ane/net/TransferServerLocator.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Value.h"
#include "platform/native/ScriptedNativeRuntime.h"
#include "support/FuzzSupport.h"

namespace {

struct Facades {
    std::shared_ptr<platform::ScriptedNativeRuntime> runtime = std::make_shared<platform::ScriptedNativeRuntime>("Android");
    platform::ScopedNativeRuntime scope{runtime};
    std::unique_ptr<mobile::ane::net::FTPClient> ftp;
    std::unique_ptr<mobile::ane::net::ImageUploader> uploader;
    std::unique_ptr<mobile::ane::ImageAssistant> assistant;
    std::unique_ptr<mobile::ane::net::TransferServerLocator> locator;

    Facades() {
        mobile::ane::CorvaneExtension::init({});
        ftp = std::make_unique<mobile::ane::net::FTPClient>();
        uploader = std::make_unique<mobile::ane::net::ImageUploader>();
        assistant = std::make_unique<mobile::ane::ImageAssistant>();
        locator = std::make_unique<mobile::ane::net::TransferServerLocator>();
    }
};

const char* const kContexts[] = {"FTPClient", "ImageUploader", "ImageAssistant", "TransferServerLocator"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietDiagnostics();
    static Facades facades;
    if (size < 1) return 0;
    const std::string_view rest = fuzz::text(data + 1, size - 1);
    const size_t cut = rest.find('\n');
    const std::string level(rest.substr(0, cut));
    const std::string code(cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1));
    const char* type = kContexts[data[0] % 4];
    auto context = facades.runtime->context(type);
    if (!context) return 0;
    if (data[0] & 0x80) {
        // A datagram as the locator reports it.
        context->sendStatus(level, platform::Value::object({{"details", code}}));
    } else {
        context->sendStatus(level, code);
    }
    for (int i = 0; i < 3; ++i) platform::FrameLoop::main().turn(false);
    return 0;
}
