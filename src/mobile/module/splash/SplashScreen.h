#pragma once

#include <memory>

#include "mobile/ui/controls/ProgressBar.h"
#include "ui/view/ImageView.h"
#include "ui/view/TextView.h"
#include "ui/view/ViewContainer.h"

namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::splash {

// The splash screen's view (layout "SplashScreen", phone and tablet): the
// logo, the stock download's progress bar (hidden until the download
// starts), the activity indicator, the status line and the line with the
// version and the platform.
class SplashScreen : public ::ui::view::ViewContainer {
public:
    SplashScreen(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style) : ViewContainer(layout, style) {}

    std::shared_ptr<::ui::view::ImageView> splashLogo;
    std::shared_ptr<mobile::ui::controls::ProgressBar> progressBar;
    std::shared_ptr<mobile::ui::controls::ActivityIndicator> activityIndicator;
    std::shared_ptr<::ui::view::TextView> statusView;
    std::shared_ptr<::ui::view::TextView> platformView;
};

// Registers the view with the inflater's classes (once per run).
void defineSplashViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::splash
