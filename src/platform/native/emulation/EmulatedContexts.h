#pragma once

#include <memory>
#include <string>

#include "platform/native/NativeContext.h"
#include "platform/native/emulation/EmulatedDeviceRuntime.h"

namespace platform {

// Factories of the emulated contexts (one per context type).
std::shared_ptr<NativeContextBase> makeEmulatedHubContext(const EmulatedDeviceOptions& options);
// "Mixpanel" and "FacebookSDK": every call is logged at debug level.
std::shared_ptr<NativeContextBase> makeEmulatedAnalyticsContext(const std::string& type);
// Local notifications are logged; no push token is ever delivered.
std::shared_ptr<NativeContextBase> makeEmulatedNotificationsContext();
// The position is a fixed place in Sydney; the map is not emulated.
std::shared_ptr<NativeContextBase> makeEmulatedLocationContext();
// Web views have no cookie store here: not supported.
std::shared_ptr<NativeContextBase> makeEmulatedCookiesContext();
std::shared_ptr<NativeContextBase> makeEmulatedNetworkAssistant(const EmulatedDeviceOptions& options);
std::shared_ptr<NativeContextBase> makeEmulatedTransferServerLocator(
    const EmulatedDeviceOptions& options);
std::shared_ptr<NativeContextBase> makeEmulatedFtpClient(const EmulatedDeviceOptions& options);
std::shared_ptr<NativeContextBase> makeEmulatedImageUploader(const EmulatedDeviceOptions& options);
std::shared_ptr<NativeContextBase> makeEmulatedImageAssistant(const EmulatedDeviceOptions& options);
// Has an image assistant of makeEmulatedImageAssistant read its albums again
// and announce them ("DEVICE_ALBUMS_READY" with no load asked).
void announceLibraryChange(NativeContextBase& assistant);
std::shared_ptr<NativeContextBase> makeEmulatedSvgRenderer();
// The native photo grid, drawn on the stage's overlay (none: drawn nowhere,
// but answering every call).
std::shared_ptr<NativeContextBase> makeEmulatedImageSelection(const EmulatedDeviceOptions& options,
                                                              std::weak_ptr<Stage> stage);

}  // namespace platform
