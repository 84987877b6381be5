#pragma once

// What the start-up's toolkit steps need bound, made by MapServicesCommand:
// GraphicAssetsManager (the one process-wide GraphicAssetsManagerImpl, so
// the loaded library outlives a reset), IUILayoutStyleProvider
// (BrisolaLayoutStyleProvider, phone or tablet), the one ViewInflater of the
// context (over the loaded graphic library, with the toolkit's components),
// the NativeAssets view class, and UpdateUIStylesCommand on every UIEvent
// "styleUpdateRequested". Stands in for the UI module's own mapping until
// the module mappings land.

namespace platform {
class CommandMap;
class Injector;
}  // namespace platform

namespace mobile::controller::startup {

void mapUiServices(platform::Injector& injector, platform::CommandMap& commandMap);

}  // namespace mobile::controller::startup
