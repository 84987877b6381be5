#pragma once

namespace platform {
class Injector;
}

namespace mobile::service::media {

// Binds the media provider (ui::ImageMaster) to the download queue
// (ImageMasterImpl); the module list calls it while the context maps.
void mapMediaServices(platform::Injector& injector);

}  // namespace mobile::service::media
