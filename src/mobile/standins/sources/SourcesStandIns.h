#pragma once

namespace platform {
class Injector;
}

// The photo sources until they land: the source manager's device source
// choice, and the photo grid, which continues (the selection committed)
// or goes back.
namespace mobile::standins::sources {
void mapStandIns(platform::Injector& injector);
}
