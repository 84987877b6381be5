#pragma once

// What the start-up's toolkit steps need bound, made by MapServicesCommand:
// GraphicAssetsManager (the one process-wide GraphicAssetsManagerImpl, so
// the loaded library outlives a reset), IUILayoutStyleProvider
// (BrisolaLayoutStyleProvider, phone or tablet) and the NativeAssets view
// class. The one ViewInflater of the context and its reload on every
// "styleUpdateRequested" are the UI module's (subsystem 12), bound through
// the module list.

namespace platform {
class Injector;
}  // namespace platform

namespace mobile::controller::startup {

void mapUiServices(platform::Injector& injector);

}  // namespace mobile::controller::startup
