#pragma once

namespace platform {
class Injector;
}

// The photo sources until they land: the source manager (the device source
// choice, the refresh switch and a device source marked for refresh, all
// logged at DEBUG), and the photo grid, which continues (the selection
// committed) or goes back.
namespace mobile::standins::sources {
void mapStandIns(platform::Injector& injector);
}
