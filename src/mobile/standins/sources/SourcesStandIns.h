#pragma once

namespace platform {
class Injector;
}

// The photo sources until they land: the source manager with a device
// source (its choice, the refresh switch and refresh marks are logged), and
// the photo grid, which continues (the selection committed) or goes back.
namespace mobile::standins::sources {
void mapStandIns(platform::Injector& injector);
}
