#pragma once

#include <memory>
#include <vector>

#include "platform/framework/Command.h"
#include "ui/geom/Bounds.h"

namespace mobile::ane {
class ImageAssistant;
}
namespace mobile::util {
class AssetResolver;
}
namespace mobile::ui::view {
class ViewClass;
}
namespace ui::view {
class ImageResizer;
}
namespace util::system {
class Platform;
}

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

// The layout components the UI module gives its inflater: the toolkit's,
// OptionView and SlideShowView (nineteen).
std::vector<const mobile::ui::view::ViewClass*> uiComponents();

// The image loader's resizer for the platform: the desktop one (scaling up,
// not overwriting) where the platform is not mobile, else the native one,
// told that the native side reads the application folder except on Android.
std::shared_ptr<::ui::view::ImageResizer> resizerFor(const ::util::system::Platform& platform,
                                                    std::shared_ptr<mobile::ane::ImageAssistant> assistant,
                                                    std::shared_ptr<mobile::util::AssetResolver> assets);

// The UI module's view classes (the option views, the side menu, the slide
// show, the date input) in the shared class registry, once per run. The
// views of other modules that derive from them are defined after it.
void defineModuleViews();

// The UI module's mapping (second of the core modules): the one
// ViewInflater with its nineteen components (the toolkit's, OptionView and
// SlideShowView), the alert service (CommunicationProxy, also behind the
// stock commands' wait panel and prompts), the list adapters and the date
// input (one per injection), the side menu (a singleton a later mapping may
// replace), the screen scale, safe area, reference sizes and device photo
// sizes, the swipe threshold of 1.5 mm, the text lookup of text views,
// UpdateUIStylesCommand on every "styleUpdateRequested", and the image
// resizer of the platform (resizerFor). On a mobile platform it maps the
// native image facade (ImageAssistant) as a singleton when nothing mapped
// it before, so that the resizer and the device-photo services share one.
// Logs "Screen scale: ", "Resolution: SxL" and "Device sizes: ..." at
// DEBUG with the tag "DoUIMappingCommand".
class DoUIMappingCommand : public platform::Command {
public:
    static constexpr const char* TAG = "DoUIMappingCommand";
    void execute() override;

private:
    void mapServices();
    void setUpScreen();
};

}  // namespace mobile::module::ui
