#pragma once

#include <memory>

namespace platform {
class Injector;
}
namespace mobile::ane {
class ImageAssistant;
}
namespace mobile::service::remote {
class ConnectionMonitor;
}

namespace mobile::service::media {

// Binds the media services: the media provider (ui::ImageMaster), the album
// image loader, the upload service (its analytics through the catalogue
// unless bound), the kiosk link and transfers, and the camera-roll service
// and album-image saver (new for each injection); for navigation, the list
// rows' embedded images (module::ui::EmbeddedImages), and the photo transfer
// and kiosk order transfer of its flows (controller::navDef's
// DeviceImageTransferService and OrderTransferService). The module
// list calls it while the context maps. The services use the image
// processor the UI module binds on phones (imageAssistantOf).
void mapMediaServices(platform::Injector& injector);

// The bound image processor, else one without a native side (whose requests
// fail, as on a desktop).
std::shared_ptr<ane::ImageAssistant> imageAssistantOf(platform::Injector& injector);

// The backend's connection monitor, else (a composition without the backend,
// or a provider made without one) a network taken as always there.
std::shared_ptr<remote::ConnectionMonitor> connectionMonitorOf(platform::Injector& injector);
std::shared_ptr<remote::ConnectionMonitor> alwaysReachable();

}  // namespace mobile::service::media
