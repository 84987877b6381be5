#pragma once

#include "platform/framework/Command.h"
#include "ui/geom/Bounds.h"

namespace mobile::module::ui {

// The screen facts the UI module's mapping reads: the native display scale
// (1 on a desktop), the screen resolution, the device class and whether it
// runs on iOS.
struct ScreenFacts {
    double scale = 1;
    int resolutionX = 0;
    int resolutionY = 0;
    bool isPhone = true;
    bool isIOS = false;
};

// What the mapping sets from them: the factor millimetre sizes are scaled
// by, the safe-area padding of each orientation (iOS only), and the device
// photo thumbnail and design sizes, all whole pixels.
struct ScreenSetup {
    double uiFactor = 1;
    ::ui::geom::Bounds portraitPadding;
    ::ui::geom::Bounds landscapePadding;
    int thumbSize = 0;
    int designSize = 0;
};

ScreenSetup screenSetupFor(const ScreenFacts& facts);

// The UI module's mapping (second of the core modules): the one
// ViewInflater with its components, the alert service (CommunicationProxy,
// also behind the stock commands' wait panel and prompts), the list
// adapters (one per injection), the side menu (a singleton a later mapping
// may replace), the screen scale, safe area, reference sizes and device
// photo sizes, the swipe threshold of 1.5 mm, the text lookup of text
// views, UpdateUIStylesCommand on every "styleUpdateRequested", and the
// desktop image resizer where the platform is not mobile. Logs "Screen
// scale: ", "Resolution: SxL" and "Device sizes: ..." at DEBUG with the
// tag "DoUIMappingCommand".
class DoUIMappingCommand : public platform::Command {
public:
    static constexpr const char* TAG = "DoUIMappingCommand";
    void execute() override;

private:
    void mapServices();
    void setUpScreen();
};

}  // namespace mobile::module::ui
