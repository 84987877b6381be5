#pragma once

#include <string>
#include <vector>

#include "platform/native/emulation/EmulatedDeviceRuntime.h"

namespace platform {

// The command-line options of the native runtime. Without `--device` the
// application runs as a desktop, whose native side is its photo library
// (DesktopRuntime; none when there is no library); with it, an emulated
// phone of that platform.
//
//   --device android|ios        emulate a phone's native side
//   --photos FOLDER             the photo library (albums: subfolders); a
//                               desktop without it takes its default library
//                               (DesktopRuntime::defaultPhotoFolder), a phone
//                               has none
//   --device-model NAME         the model the device reports
//   --device-manufacturer NAME  the manufacturer it reports
//   --kiosk-broadcast ADDRESS   where kiosk discovery is sent (255.255.255.255)
//   --kiosk-ports B:R           discovery and reply ports (46000:46001)
//   --kiosk-ca FILE             CA certificates that FTPS kiosks are checked against
//
//   NativeCommandLine native;
//   for (size_t i = 1; i < args.size(); ++i)
//       if (!native.consume(args, i)) { ... the application's own options ... }
//   native.install();
class NativeCommandLine {
public:
    // When args[i] is one of the options above, reads it (and its value,
    // advancing i) and answers true. A bad or missing value throws
    // std::invalid_argument with a message for the user.
    bool consume(const std::vector<std::string>& args, size_t& i);
    // Whether `arg` is one of the options above (each takes a value).
    static bool isOption(const std::string& arg);
    // Checks the combination (the device and kiosk options need --device)
    // and that the photo folder and the CA file exist; throws
    // std::invalid_argument.
    void validate() const;
    // Validates, then installs the emulated runtime when --device was given,
    // else the desktop's with its photo library, when there is one.
    void install() const;

    bool deviceRequested() const { return device_; }
    const EmulatedDeviceOptions& options() const { return options_; }
    static const char* usage();

private:
    bool device_ = false;
    bool photosGiven_ = false;
    bool deviceOnlyOptionGiven_ = false;
    EmulatedDeviceOptions options_;
};

}  // namespace platform
