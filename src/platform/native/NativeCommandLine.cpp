/*
 * Collects the device, photo and kiosk options from the command line and installs the native
 * runtime they call for. consume() takes one option with its value at a time, stores it and notes
 * which kinds were seen; checks that depend on several options or on the disk wait for validate(),
 * so the options may come in any order. install() validates first, then picks an emulated phone, a
 * desktop with a photo library, or nothing.
 */
#include "platform/native/NativeCommandLine.h"

#include <arpa/inet.h>

#include <filesystem>
#include <stdexcept>

#include "platform/io/PathCheck.h"
#include "platform/native/DesktopRuntime.h"

namespace platform {

namespace {
// The whole text must be a number from 1 to 65535: 80x stops after two of three characters and is
// refused. Text that stoi throws on leaves used at 0; for an empty text that equals its size, and
// p being 0 refuses it.
int port(const std::string& text, const std::string& option) {
    size_t used = 0;
    int p = 0;
    try {
        p = std::stoi(text, &used);
    } catch (...) {
        used = 0;
    }
    if (used != text.size() || p <= 0 || p > 65535)
        throw std::invalid_argument(option + ": not a port number: " + text);
    return p;
}

// consume() asks isOption() first, so an option needs both an entry here and a branch there; with
// the entry alone its value would be swallowed without effect.
constexpr const char* kOptions[] = {"--device",          "--photos",      "--device-model", "--device-manufacturer",
                                    "--kiosk-broadcast", "--kiosk-ports", "--kiosk-ca"};

}  // namespace

bool NativeCommandLine::isOption(const std::string& arg) {
    for (auto* o : kOptions)
        if (arg == o) return true;
    return false;
}

bool NativeCommandLine::consume(const std::vector<std::string>& args, size_t& i) {
    const std::string& a = args[i];
    if (!isOption(a)) return false;
    if (i + 1 >= args.size() || args[i + 1].empty()) throw std::invalid_argument(a + " needs a value");
    // Leaves i on the value, so the caller's own step goes on to the next argument; a still refers
    // to the option.
    const std::string& v = args[++i];
    if (a == "--device") {
        if (v == "android" || v == "Android") {
            options_.platform = "Android";
        } else if (v == "ios" || v == "iOS") {
            options_.platform = "iOS";
        } else {
            throw std::invalid_argument("--device: expected android or ios, not " + v);
        }
        device_ = true;
    } else if (a == "--photos") {
        // Made absolute here, so a later change of the current folder does not move it.
        options_.photoFolder = std::filesystem::absolute(v).lexically_normal().string();
        photosGiven_ = true;
    } else if (a == "--device-model") {
        options_.model = v;
        deviceOnlyOptionGiven_ = true;
    } else if (a == "--device-manufacturer") {
        options_.manufacturer = v;
        deviceOnlyOptionGiven_ = true;
    } else if (a == "--kiosk-broadcast") {
        // Only the dotted form of four numbers passes; a host name does not.
        in_addr addr {};
        if (inet_pton(AF_INET, v.c_str(), &addr) != 1)
            throw std::invalid_argument("--kiosk-broadcast: not an IPv4 address: " + v);
        options_.broadcastAddress = v;
        deviceOnlyOptionGiven_ = true;
    } else if (a == "--kiosk-ports") {
        // Split at the first colon: 1:2:3 leaves 2:3 for the second port, which port() refuses.
        size_t colon = v.find(':');
        if (colon == std::string::npos)
            throw std::invalid_argument("--kiosk-ports: expected BROADCAST:RESPONSE, not " + v);
        options_.broadcastPort = port(v.substr(0, colon), a);
        options_.responsePort = port(v.substr(colon + 1), a);
        deviceOnlyOptionGiven_ = true;
    } else if (a == "--kiosk-ca") {
        options_.ftpsCaFile = std::filesystem::absolute(v).string();
        deviceOnlyOptionGiven_ = true;
    }
    return true;
}

void NativeCommandLine::validate() const {
    if (deviceOnlyOptionGiven_ && !device_)
        throw std::invalid_argument("the device and kiosk options need --device android|ios");
    if (photosGiven_) {
        if (std::string why = whyNotAFolder(options_.photoFolder); !why.empty())
            throw std::invalid_argument("--photos: " + why + ": " + options_.photoFolder);
    }
    if (!options_.ftpsCaFile.empty()) {
        if (std::string why = whyNotAFile(options_.ftpsCaFile); !why.empty())
            throw std::invalid_argument("--kiosk-ca: " + why + ": " + options_.ftpsCaFile);
    }
}

void NativeCommandLine::install() const {
    validate();
    if (device_) {
        NativeRuntime::install(std::make_shared<EmulatedDeviceRuntime>(options_));
        return;
    }
    const std::filesystem::path library =
        photosGiven_ ? std::filesystem::path(options_.photoFolder) : DesktopRuntime::defaultPhotoFolder();
    // Without a library nothing is installed and the runtime in place stays.
    if (!library.empty()) NativeRuntime::install(std::make_shared<DesktopRuntime>(library));
}

const char* NativeCommandLine::usage() {
    return "  --device android|ios        emulate a phone's native side (none: a desktop)\n"
           "  --photos FOLDER             the photo library, albums are its subfolders (a desktop's:\n"
           "                              $XDG_PICTURES_DIR or ~/Pictures if it holds photos, else\n"
           "                              the demo photos of the application folder; a phone's: none)\n"
           "  --device-model NAME         the model the device reports (Pixel or iPhone \"(emulated)\")\n"
           "  --device-manufacturer NAME  the manufacturer it reports (Google or Apple)\n"
           "  --kiosk-broadcast ADDRESS   where kiosk discovery is sent (255.255.255.255)\n"
           "  --kiosk-ports B:R           kiosk discovery and reply ports (the ones the application asks for)\n"
           "  --kiosk-ca FILE             CA certificates FTPS kiosks are checked against (the system's)\n";
}

}  // namespace platform
