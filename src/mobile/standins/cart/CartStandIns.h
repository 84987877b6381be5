#pragma once

namespace platform {
class CommandMap;
class Injector;
}

// The upload control's screens until they land: the kiosk upload, upload
// destination (a demo album) and upload status screens.
namespace mobile::standins::cart {
void mapStandIns(platform::Injector& injector, platform::CommandMap& commands);
}
