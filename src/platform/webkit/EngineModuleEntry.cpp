// The entry of the engine module (platform/web/EngineModule.h), which the
// program loads where a display may be found.
#include "platform/webkit/WebKitViews.h"

extern "C" __attribute__((visibility("default"))) void brisola_install_engine() { platform::installWebKitViews(); }
