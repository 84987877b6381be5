#pragma once

// The start-up steps that bring up the view toolkit: the graphic asset
// library, the style sheet and the images drawn for native views. Each is
// mapped once to its phase by BrisolaMobileContext.

#include <filesystem>
#include <optional>

#include "mobile/controller/startup/NativeAssetsGeneratorCommand.h"
#include "platform/core/Lifetime.h"
#include "platform/framework/Command.h"

namespace mobile::controller::startup {

// "coreModulesMapped": loads the application's graphic asset library
// (style/assets/ of the application folder) through the process-wide
// GraphicAssetsManager and dispatches "assetsLoaded". A library that cannot
// be loaded stops the chain here, without a further phase. After a reset the
// library is loaded already and the step completes at once.
class LoadAssetsCommand : public platform::Command {
public:
    static constexpr const char* TAG = "LoadAssetsCommand";
    void execute() override;

private:
    platform::Lifetime life_;
};

// "appTypeResolved" / "appTypeResolvedRetailerNeeded": chooses the retailer's
// style sheet, dispatches UIEvent "styleUpdateRequested" with it (none while
// a retailer is needed), then "stylesLoadingComplete". On "appTypeResolved":
// a generic build takes the retailer style file, restored from the style
// store when missing (none when that fails too); a build with the default
// skin takes the retailer style file on a desktop outside a debugger, first
// written with the default skin when missing, and none otherwise; a build
// with its own skin takes the application's style sheet of that skin.
// Started by any other phase it throws std::logic_error WRONG_TIME.
class LoadStylesCommand : public platform::Command {
public:
    static constexpr const char* WRONG_TIME = "Commmand executed at incorrect time in start up sequence";
    void execute() override;

private:
    std::optional<std::filesystem::path> chosenStyleFile();
};

// "genericSplashScreenActivated" / "deviceValidated": draws the native
// photo grid's check box, unselected ("nativeCheckboxNormal") and selected
// ("nativeCheckboxSelected"), from the NativeAssets layout into the
// retailer's native-assets folder, only where the files are missing (always
// under a debugger, whose folder is emptied first). Then dispatches
// "nativeAssetsGenerated", unless a retailer is still needed (the generic
// path only prepares the images).
class GenerateNativeAssetsCommand : public NativeAssetsGeneratorCommand {
public:
    static constexpr const char* TAG = "GenerateNativeAssetsCommand";
    void execute() override;

protected:
    void onAssetsGenerated() override;
};

}  // namespace mobile::controller::startup
