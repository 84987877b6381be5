#pragma once

namespace platform {
class Injector;
}

// The cart and upload screens until they land: each continues with
// nothing or goes back.
namespace mobile::standins::cart {
void mapStandIns(platform::Injector& injector);
}
